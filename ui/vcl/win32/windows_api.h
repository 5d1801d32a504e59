#ifndef PELKONV_UI_VCL_WIN32_WINDOWS_API_H_
#define PELKONV_UI_VCL_WIN32_WINDOWS_API_H_

// The Win32 headers as the layer's Windows implementation uses them: the W
// functions and UTF-16 texts throughout.

#ifndef UNICODE
#define UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#include <commctrl.h>
#include <cderr.h>
#include <commdlg.h>
#include <shellapi.h>
#include <shlobj.h>

#endif  // PELKONV_UI_VCL_WIN32_WINDOWS_API_H_

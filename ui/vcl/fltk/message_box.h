#ifndef PELKONV_UI_VCL_FLTK_MESSAGE_BOX_H_
#define PELKONV_UI_VCL_FLTK_MESSAGE_BOX_H_

#include <string>

// The application's message box on FLTK: the icon of Flags (MB_ICONSTOP,
// MB_ICONINFORMATION), Text and one OK button, modal to the whole program,
// on the active window's monitor. Enter, Space and Escape close it; Ctrl+C
// copies caption and text to the clipboard. Returns when it is closed.
void ShowMessageBox(const std::string& Text, const std::string& Caption,
                    int Flags);

#endif  // PELKONV_UI_VCL_FLTK_MESSAGE_BOX_H_

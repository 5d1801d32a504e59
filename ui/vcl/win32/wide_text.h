#ifndef PELKONV_UI_VCL_WIN32_WIDE_TEXT_H_
#define PELKONV_UI_VCL_WIN32_WIDE_TEXT_H_

#include <string>

// The layer's texts are UTF-8; Windows takes and gives UTF-16.
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

#endif  // PELKONV_UI_VCL_WIN32_WIDE_TEXT_H_

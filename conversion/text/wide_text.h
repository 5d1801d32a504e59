#ifndef PELKONV_CONVERSION_TEXT_WIDE_TEXT_H_
#define PELKONV_CONVERSION_TEXT_WIDE_TEXT_H_

#include <string>

namespace pelkonv {

// The program's texts are UTF-8; Windows takes and gives UTF-16. What does
// not convert (a broken UTF-8 sequence, a lone surrogate) becomes U+FFFD.
std::wstring WideFromUtf8(const std::string& text);
std::string Utf8FromWide(const std::wstring& text);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TEXT_WIDE_TEXT_H_

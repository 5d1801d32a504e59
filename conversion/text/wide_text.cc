/*
 * Converts between UTF-8 and UTF-16 by calling Windows twice each way, first to measure the result
 * and then to fill a string of that length.
 */
#include "conversion/text/wide_text.h"

#include <windows.h>

namespace pelkonv {

std::wstring WideFromUtf8(const std::string& text) {
  // Windows treats a length of 0 as an error, so empty text never reaches it.
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  // With an explicit size no terminating null is counted.
  const int length =
      ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
  return wide;
}

std::string Utf8FromWide(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int length = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size,
                                           nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(length), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length,
                        nullptr, nullptr);
  return utf8;
}

}  // namespace pelkonv

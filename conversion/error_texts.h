#ifndef PELKONV_CONVERSION_ERROR_TEXTS_H_
#define PELKONV_CONVERSION_ERROR_TEXTS_H_

#include <span>

namespace pelkonv {

// A platform error number that has a text of its own.
struct TErrorText {
  int Number;
  const char* Text;
};

// The platform's table (posix/, win32/); numbers not in it are shown as
// "I/O error n".
std::span<const TErrorText> PlatformErrorTexts();

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_ERROR_TEXTS_H_

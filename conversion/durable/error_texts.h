#ifndef PELKONV_CONVERSION_DURABLE_ERROR_TEXTS_H_
#define PELKONV_CONVERSION_DURABLE_ERROR_TEXTS_H_

#include <span>

namespace pelkonv {

// A platform error number that has a text of its own: the general error
// report's (English, or none: "I/O error n") and the reason given in the
// program's own Polish messages ("brak dostępu").
struct TErrorText {
  int Number;
  const char* Text;
  const char* Reason;
};

// The platform's table (posix/, win32/); numbers not in it are shown as
// "I/O error n", and their reason as "błąd systemu nr n".
std::span<const TErrorText> PlatformErrorTexts();

// The platform's number for memory running out, which has the text "Out of
// memory".
extern const int kOutOfMemoryError;

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_ERROR_TEXTS_H_

#ifndef PELKONV_CONVERSION_IO_ERROR_H_
#define PELKONV_CONVERSION_IO_ERROR_H_

#include <stdexcept>
#include <string>

namespace pelkonv {

// A failure of the file system during a conversion; what() is the text shown
// to the user.
class TIoError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The user's text for one of the platform's error numbers (errno, or
// Windows' GetLastError): "File not found", "Disk full", ..., "I/O error n"
// for numbers without a text of their own.
std::string IoErrorText(int errnum);

// Throws TIoError with the text for errnum.
[[noreturn]] void ThrowIoError(int errnum);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_IO_ERROR_H_

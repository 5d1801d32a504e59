#ifndef PELKONV_CONVERSION_DURABLE_IO_ERROR_H_
#define PELKONV_CONVERSION_DURABLE_IO_ERROR_H_

#include <filesystem>
#include <stdexcept>
#include <string>

#include "pelkonv/error_report.h"

namespace pelkonv {

// A failure of the file system during a conversion. what() is the text shown
// to the user; the platform's error number and the file's path stay beside
// it.
class TIoError : public std::runtime_error {
 public:
  // number: errno, or Windows' GetLastError; 0 for a failure the converter
  // finds itself. path: the file concerned, or empty.
  TIoError(int number, std::filesystem::path path, const std::string& text);

  int Number() const { return number_; }
  const std::filesystem::path& Path() const { return path_; }

 private:
  int number_;
  std::filesystem::path path_;
};

// A hidden file of a run could not be made because something already
// stands under its name (another user's file, say); the text names it.
class TNameTaken : public TIoError {
 public:
  explicit TNameTaken(const std::filesystem::path& path);
};

// What happened, in the program's own messages: "brak dostępu", "brak
// miejsca na dysku", ..., "błąd systemu nr n" for numbers without a text
// of their own; for 0, a file found shorter than it should be.
std::string IoErrorReason(int errnum);

// Throws TIoError with the text for errnum.
[[noreturn]] void ThrowIoError(int errnum, const std::filesystem::path& path);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_IO_ERROR_H_

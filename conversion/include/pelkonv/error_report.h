#ifndef PELKONV_ERROR_REPORT_H_
#define PELKONV_ERROR_REPORT_H_

#include <string>
#include <string_view>

namespace pelkonv {

// The text of the general error report for a failure's message: the message
// with a full stop added when it is not empty and its last byte orders after
// "." (so nothing is added behind ".", a space, "!" or ",").
inline std::string ErrorReportText(std::string_view message) {
  std::string text(message);
  if (!text.empty() && static_cast<unsigned char>(text.back()) > '.') {
    text += '.';
  }
  return text;
}

// The user's text for one of the platform's error numbers (errno, or
// Windows' GetLastError): "File not found", "Disk full", ..., "I/O error n"
// for numbers without a text of their own.
std::string IoErrorText(int errnum);
// The text for memory running out: "Out of memory".
std::string OutOfMemoryText();

}  // namespace pelkonv

#endif  // PELKONV_ERROR_REPORT_H_

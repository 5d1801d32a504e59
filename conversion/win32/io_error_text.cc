/*
 * Gives a short text for a Windows error number, from a small table or, failing that, with the
 * number itself.
 */
#include <windows.h>

#include <array>

#include "conversion/io_error.h"

namespace {

// The texts of Windows' error numbers; others are "I/O error n" (a sharing
// violation, 32, among them).
struct TErrorText {
  DWORD Number;
  const char* Text;
};

constexpr std::array kErrorTexts = {
    TErrorText{ERROR_FILE_NOT_FOUND, "File not found"},
    TErrorText{ERROR_PATH_NOT_FOUND, "Invalid filename"},
    TErrorText{ERROR_INVALID_NAME, "Invalid filename"},
    TErrorText{ERROR_TOO_MANY_OPEN_FILES, "Too many open files"},
    TErrorText{ERROR_ACCESS_DENIED, "File access denied"},
    TErrorText{ERROR_WRITE_PROTECT, "File access denied"},
    TErrorText{ERROR_HANDLE_DISK_FULL, "Disk full"},
    TErrorText{ERROR_DISK_FULL, "Disk full"},
};

}  // namespace

std::string IoErrorText(int errnum) {
  for (const TErrorText& row : kErrorTexts) {
    // The cast back to DWORD undoes the cast to int made where the number was fetched.
    // ERROR_ACCESS_DENIED, 5, gives "File access denied"; 1 is not listed and gives "I/O error 1".
    if (row.Number == static_cast<DWORD>(errnum)) return row.Text;
  }
  return "I/O error " + std::to_string(errnum);
}

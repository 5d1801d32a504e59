/*
 * Maps errno values to the user's texts by a linear search. Several numbers may share one text:
 * EACCES, EPERM and EROFS all give "File access denied".
 */
#include "conversion/io_error.h"

#include <array>
#include <cerrno>

namespace {

// The texts of errno values; others are "I/O error n".
struct TErrorText {
  int Number;
  const char* Text;
};

constexpr std::array kErrorTexts = {
    TErrorText{ENOENT, "File not found"},
    TErrorText{ENAMETOOLONG, "Invalid filename"},
    TErrorText{ENOTDIR, "Invalid filename"},
    TErrorText{EINVAL, "Invalid filename"},
    TErrorText{EMFILE, "Too many open files"},
    TErrorText{ENFILE, "Too many open files"},
    TErrorText{EACCES, "File access denied"},
    TErrorText{EPERM, "File access denied"},
    TErrorText{EROFS, "File access denied"},
    TErrorText{ENOSPC, "Disk full"},
    TErrorText{EDQUOT, "Disk full"},
};

}  // namespace

std::string IoErrorText(int errnum) {
  // A number without a row falls through: EIO, 5 on Linux, gives "I/O error 5".
  for (const TErrorText& row : kErrorTexts) {
    if (row.Number == errnum) return row.Text;
  }
  return "I/O error " + std::to_string(errnum);
}

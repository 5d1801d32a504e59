/*
 * Finds the text for a platform error number, falling back to the bare number, and throws it as
 * TIoError.
 */
#include "conversion/io_error.h"

#include "conversion/error_texts.h"

namespace pelkonv {

std::string IoErrorText(int errnum) {
  for (const TErrorText& row : PlatformErrorTexts()) {
    if (row.Number == errnum) return row.Text;
  }
  return "I/O error " + std::to_string(errnum);
}

void ThrowIoError(int errnum) { throw TIoError(IoErrorText(errnum)); }

}  // namespace pelkonv

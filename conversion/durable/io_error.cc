/*
 * Turns error numbers into exceptions and into wording for the user, both looked up in the table
 * that PlatformErrorTexts returns. ThrowIoError puts a row's Text into what(), while IoErrorReason
 * returns its Reason. A number without a usable row gets a general phrase ending in the number
 * itself.
 */
#include "conversion/durable/io_error.h"

#include <utility>

#include "conversion/durable/error_texts.h"
#include "conversion/texts.h"
#include "pelkonv/paths.h"

namespace pelkonv {

TIoError::TIoError(int number, std::filesystem::path path,
                   const std::string& text)
    : std::runtime_error(text), number_(number), path_(std::move(path)) {}

TNameTaken::TNameTaken(const std::filesystem::path& path)
    : TIoError(0, path,
               texts::kCannotCreatePrefix + BytesFromPath(path) +
                   texts::kNameTakenSuffix) {}

std::string IoErrorText(int errnum) {
  for (const TErrorText& row : PlatformErrorTexts()) {
    // A row may have a Reason but a null Text. The search then runs on to the fallback: EFBIG, 27
    // on Linux, gives "I/O error 27".
    if (row.Number == errnum && row.Text != nullptr) return row.Text;
  }
  return "I/O error " + std::to_string(errnum);
}

std::string IoErrorReason(int errnum) {
  if (errnum == 0) return "plik jest krótszy, niż powinien";
  for (const TErrorText& row : PlatformErrorTexts()) {
    if (row.Number == errnum) return row.Reason;
  }
  return "błąd systemu nr " + std::to_string(errnum);
}

std::string OutOfMemoryText() { return IoErrorText(kOutOfMemoryError); }

void ThrowIoError(int errnum, const std::filesystem::path& path) {
  throw TIoError(errnum, path, IoErrorText(errnum));
}

}  // namespace pelkonv

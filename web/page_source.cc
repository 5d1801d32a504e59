#include "web/page_source.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "conversion/texts.h"
#include "web/page_call.h"

namespace pelkonv {

namespace {

// The engines' names for the error of a read of a file that has gone:
// FileReaderSync's and Blob.arrayBuffer()'s DOMException, and Firefox's
// FileReaderSync error, which carries its internal code as its name.
constexpr std::array<std::string_view, 2> kNotFoundErrors = {
    "NotFoundError", "NS_ERROR_FILE_NOT_FOUND"};

bool IsNotFound(const TPageFailure& failure) {
  return std::find(kNotFoundErrors.begin(), kNotFoundErrors.end(),
                   failure.Name()) != kNotFoundErrors.end();
}
// The window's text for an export it cannot open, before the file's name.
constexpr char kCannotOpenPrefix[] = "Cannot open file ";

}  // namespace

emscripten::val TPageSource::Read(std::int64_t offset, std::size_t size) {
  try {
    return PageCall(read_, static_cast<double>(offset),
                    static_cast<double>(size));
  } catch (const TPageFailure& failure) {
    if (IsNotFound(failure)) {
      throw std::runtime_error(NotFoundText());
    }
    throw std::runtime_error(kCannotOpenPrefix + name_);
  }
}

std::size_t TPageSource::ReadAt(std::int64_t offset, char* data,
                                std::size_t size) {
  if (offset >= size_) return 0;
  const emscripten::val slice = Read(offset, size);
  const auto got = slice["length"].as<std::size_t>();
  reached_ = std::max(reached_, offset + static_cast<std::int64_t>(got));
  // The view is made after the read, which may have grown the memory.
  emscripten::val(emscripten::typed_memory_view(
                      got, reinterpret_cast<unsigned char*>(data)))
      .call<void>("set", slice);
  return got;
}

bool TPageSource::Found() {
  try {
    PageCall(read_, 0.0, 0.0);
  } catch (const TPageFailure& failure) {
    if (IsNotFound(failure)) return false;
    throw std::runtime_error(kCannotOpenPrefix + name_);
  }
  return true;
}

std::string TPageSource::NotFoundText() const {
  return texts::kFilePrefix + name_ + texts::kNotFoundSuffix;
}

void TPageSource::ThrowCut() const {
  throw std::runtime_error(texts::kReadBeyondEnd);
}

}  // namespace pelkonv

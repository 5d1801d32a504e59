#include "web/page_source.h"

#include <algorithm>
#include <stdexcept>

#include "conversion/texts.h"

namespace pelkonv {

std::size_t TPageSource::ReadAt(std::int64_t offset, char* data,
                                std::size_t size) {
  if (offset >= size_) return 0;
  const emscripten::val slice =
      read_(static_cast<double>(offset), static_cast<double>(size));
  const auto got = slice["length"].as<std::size_t>();
  reached_ = std::max(reached_, offset + static_cast<std::int64_t>(got));
  // The view is made after the read, which may have grown the memory.
  emscripten::val(emscripten::typed_memory_view(
                      got, reinterpret_cast<unsigned char*>(data)))
      .call<void>("set", slice);
  return got;
}

void TPageSource::ThrowCut() const {
  throw std::runtime_error(texts::kReadBeyondEnd);
}

}  // namespace pelkonv

#ifndef PELKONV_WEB_PAGE_SOURCE_H_
#define PELKONV_WEB_PAGE_SOURCE_H_

#include <cstddef>
#include <cstdint>

#include <emscripten/val.h>

#include "conversion/export/export_source.h"

namespace pelkonv {

// The export as the page's file: its bytes read a slice at a time through
// the worker's read(offset, size), which gives a Uint8Array of at most
// size bytes (a slice of the File, read with FileReaderSync), so that the
// export is never held whole.
class TPageSource final : public TExportSource {
 public:
  TPageSource(emscripten::val read, std::int64_t size)
      : read_(std::move(read)), size_(size) {}

  std::int64_t Size() override { return size_; }
  std::size_t ReadAt(std::int64_t offset, char* data,
                     std::size_t size) override;
  [[noreturn]] void ThrowCut() const override;

  // How far the export has been read, in bytes, since the last Rewind.
  std::int64_t Reached() const { return reached_; }
  void Rewind() { reached_ = 0; }

 private:
  emscripten::val read_;
  std::int64_t size_;
  std::int64_t reached_ = 0;
};

}  // namespace pelkonv

#endif  // PELKONV_WEB_PAGE_SOURCE_H_

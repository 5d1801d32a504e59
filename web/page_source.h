#ifndef PELKONV_WEB_PAGE_SOURCE_H_
#define PELKONV_WEB_PAGE_SOURCE_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include <emscripten/val.h>

#include "conversion/export/export_source.h"

namespace pelkonv {

// The export as the page's file: its bytes read a slice at a time through
// the worker's read(offset, size), which gives a Uint8Array of at most
// size bytes (a slice of the File), or the text of its failure (see
// PageCall), so that the export is never held whole. A file that the
// browser no longer finds is "not found", as the window tells it; any
// other failure to read it is the window's failure to open it, naming it.
class TPageSource final : public TExportSource {
 public:
  TPageSource(emscripten::val read, std::int64_t size, std::string name)
      : read_(std::move(read)), size_(size), name_(std::move(name)) {}

  std::int64_t Size() override { return size_; }
  std::size_t ReadAt(std::int64_t offset, char* data,
                     std::size_t size) override;
  [[noreturn]] void ThrowCut() const override;

  // Whether the browser still finds the file: false when it has gone
  // since it was chosen. Throws on any other failure to read it. Asks
  // read for no bytes, which reads the file's first slice all the same.
  bool Found();
  // The message for a file the browser no longer finds.
  std::string NotFoundText() const;

  // How far the export has been read, in bytes, since the last Rewind.
  std::int64_t Reached() const { return reached_; }
  void Rewind() { reached_ = 0; }

 private:
  emscripten::val Read(std::int64_t offset, std::size_t size);

  emscripten::val read_;
  std::int64_t size_;
  std::string name_;
  std::int64_t reached_ = 0;
};

}  // namespace pelkonv

#endif  // PELKONV_WEB_PAGE_SOURCE_H_

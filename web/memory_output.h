#ifndef PELKONV_WEB_MEMORY_OUTPUT_H_
#define PELKONV_WEB_MEMORY_OUTPUT_H_

#include <cstddef>
#include <memory>

#include <emscripten/val.h>

#include "conversion/targets/output_buffer.h"

namespace pelkonv {

// An output in the browser: gathered in one buffer, each full buffer
// handed to the worker's take(Uint8Array), which copies it out of the
// WebAssembly memory (into a file or a Blob), so that the memory holds one
// buffer whatever the output's size.
class TMemoryOutput final : public TOutputBuffer {
 public:
  explicit TMemoryOutput(emscripten::val take);

  char* Reserve(std::size_t size) override;
  void Commit(const char* end) override {
    used_ = static_cast<std::size_t>(end - buffer_.get());
  }

  // Hands over what is gathered.
  void Flush();

 private:
  emscripten::val take_;
  std::unique_ptr<char[]> buffer_;
  std::size_t used_ = 0;
};

}  // namespace pelkonv

#endif  // PELKONV_WEB_MEMORY_OUTPUT_H_

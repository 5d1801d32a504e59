#include "web/memory_output.h"

#include "web/page_call.h"

namespace pelkonv {

namespace {

// Large, as each buffer handed over costs a round trip to the browser; at
// least four times the largest reservation, so that a buffer is at least
// three quarters full when it is handed over.
constexpr std::size_t kBufferSize = 4 << 20;

}  // namespace

TMemoryOutput::TMemoryOutput(emscripten::val take)
    : take_(std::move(take)), buffer_(new char[kBufferSize]) {}

char* TMemoryOutput::Reserve(std::size_t size) {
  if (kBufferSize - used_ < size) Flush();
  return buffer_.get() + used_;
}

void TMemoryOutput::Flush() {
  if (used_ == 0) return;
  PageCall(take_, emscripten::val(emscripten::typed_memory_view(
      used_, reinterpret_cast<const unsigned char*>(buffer_.get()))));
  used_ = 0;
}

}  // namespace pelkonv

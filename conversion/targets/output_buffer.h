#ifndef PELKONV_CONVERSION_TARGETS_OUTPUT_BUFFER_H_
#define PELKONV_CONVERSION_TARGETS_OUTPUT_BUFFER_H_

#include <cstddef>

namespace pelkonv {

// Where a target writes one of its files: a temporary beside the export on
// the desktop (TOutputFile), memory in the browser. A target reserves room
// for what it is about to write, writes it there, and commits what it
// wrote.
class TOutputBuffer {
 public:
  // Room for size more bytes (at most 256 KiB) at the position returned;
  // Commit then takes what was written up to end. Throws on failure.
  virtual char* Reserve(std::size_t size) = 0;
  virtual void Commit(const char* end) = 0;

 protected:
  ~TOutputBuffer() = default;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_OUTPUT_BUFFER_H_

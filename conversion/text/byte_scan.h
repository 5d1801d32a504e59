#ifndef PELKONV_CONVERSION_TEXT_BYTE_SCAN_H_
#define PELKONV_CONVERSION_TEXT_BYTE_SCAN_H_

#include <cstddef>
#include <cstdint>

namespace pelkonv {

// Fast scans over the bytes of an export: sixteen bytes at a time where the
// processor has SSE2, one at a time elsewhere.

// The first CR, LF or 0x1A byte in [begin, end), or end.
const char* FindLineEnd(const char* begin, const char* end);

// Counts of line-end bytes in a run of bytes.
struct TLineEndCount {
  std::int64_t Cr = 0;
  std::int64_t Lf = 0;
  std::int64_t CrLf = 0;  // CR bytes followed by a LF (in this run)
};
TLineEndCount CountLineEnds(const char* begin, const char* end);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TEXT_BYTE_SCAN_H_

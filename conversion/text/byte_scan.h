#ifndef PELKONV_CONVERSION_TEXT_BYTE_SCAN_H_
#define PELKONV_CONVERSION_TEXT_BYTE_SCAN_H_

// Fast scans over the bytes of an export: sixteen bytes at a time where the
// processor has SSE2, one at a time elsewhere (the 32-bit Windows build).

#include <cstddef>
#include <cstdint>

namespace pelkonv {

// The first CR, LF or 0x1A byte in [begin, end), or end.
const char* FindLineEnd(const char* begin, const char* end);

// The first CR, LF, 0x1A or zero byte in [begin, end), or end.
const char* FindLineEndOrZero(const char* begin, const char* end);

// Counts of line-end bytes in a run of bytes.
struct TLineEndCount {
  std::int64_t Cr = 0;
  std::int64_t Lf = 0;
  std::int64_t CrLf = 0;  // CR bytes followed by a LF (in this run)
  bool operator==(const TLineEndCount&) const = default;
};
TLineEndCount CountLineEnds(const char* begin, const char* end);

// The same scans a byte at a time, as a build without SSE2 does them; built
// everywhere, so that the tests hold them against the fast ones.
namespace bytewise {
const char* FindLineEnd(const char* begin, const char* end);
const char* FindLineEndOrZero(const char* begin, const char* end);
TLineEndCount CountLineEnds(const char* begin, const char* end);
}  // namespace bytewise

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TEXT_BYTE_SCAN_H_

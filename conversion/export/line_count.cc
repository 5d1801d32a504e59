#include "conversion/export/line_count.h"

#include <cstring>
#include <memory>
#include <optional>

#include "conversion/text/byte_scan.h"
#include "conversion/durable/file_buffer.h"

namespace pelkonv {

std::int64_t CountLines(TExportSource& file) {
  const std::unique_ptr<char[]> buffer(new char[kFileBufferSize]);

  // Every CR and every LF ends a line, but a CR LF pair ends only one; a
  // last line without a line end counts too. A 0x1A byte ends the input,
  // as it does for the export's reader.
  std::int64_t lineEnds = 0;
  char last = '\n';  // the last byte counted; none yet leaves no line open
  std::int64_t offset = 0;
  for (bool ended = false; !ended;) {
    const std::size_t n = file.ReadAt(offset, buffer.get(), kFileBufferSize);
    if (n == 0) break;
    offset += static_cast<std::int64_t>(n);
    const char* const begin = buffer.get();
    const char* end = begin + n;
    if (const void* stop = std::memchr(begin, 0x1A, n)) {
      end = static_cast<const char*>(stop);
      ended = true;
    }
    if (begin == end) break;
    const TLineEndCount count = CountLineEnds(begin, end);
    lineEnds += count.Cr + count.Lf - count.CrLf;
    if (last == '\r' && *begin == '\n') --lineEnds;  // a pair across reads
    last = end[-1];
  }
  return lineEnds + (last != '\r' && last != '\n' ? 1 : 0);
}

}  // namespace pelkonv

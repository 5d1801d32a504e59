#include "conversion/line_count.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "conversion/byte_scan.h"
#include "conversion/file_buffer.h"
#include "conversion/io_error.h"
#include "conversion/texts.h"

namespace {

// Closes the file however the count ends.
struct TFileCloser {
  int fd;
  ~TFileCloser() { ::close(fd); }
};

}  // namespace

std::int64_t CountLines(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw TIoError(texts::kCannotOpen + path);
  const TFileCloser closer{fd};
  const std::unique_ptr<char[]> buffer(new char[kFileBufferSize]);

  // Every CR and every LF ends a line, but a CR LF pair ends only one; a
  // last line without a line end counts too.
  std::int64_t lineEnds = 0;
  char last = '\n';  // the last byte counted; none yet leaves no line open
  for (bool zero = false; !zero;) {
    const ssize_t n = ::read(fd, buffer.get(), kFileBufferSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowIoError(errno);
    if (n == 0) break;
    const char* const begin = buffer.get();
    const char* end = begin + n;
    if (const void* nul = std::memchr(begin, '\0', static_cast<std::size_t>(n))) {
      end = static_cast<const char*>(nul);
      zero = true;
    }
    if (begin == end) break;
    const TLineEndCount count = CountLineEnds(begin, end);
    lineEnds += count.Cr + count.Lf - count.CrLf;
    if (last == '\r' && *begin == '\n') --lineEnds;  // a pair across reads
    last = end[-1];
  }
  return lineEnds + (last != '\r' && last != '\n' ? 1 : 0);
}

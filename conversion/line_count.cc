#include "conversion/line_count.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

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

  std::int64_t lines = 0;
  bool afterCr = false;  // the last byte was a CR, so a LF belongs to it
  bool inLine = false;   // bytes of an unended line have been seen
  for (;;) {
    const ssize_t n = ::read(fd, buffer.get(), kFileBufferSize);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ThrowIoError(errno);
    if (n == 0) break;
    for (const char* p = buffer.get(), *end = p + n; p != end; ++p) {
      const char c = *p;
      if (c == '\0') return lines + (inLine ? 1 : 0);
      const bool lfOfCrLf = afterCr && c == '\n';
      afterCr = c == '\r';
      if (lfOfCrLf) continue;
      const bool lineEnd = c == '\r' || c == '\n';
      lines += lineEnd ? 1 : 0;
      inLine = !lineEnd;
    }
  }
  return lines + (inLine ? 1 : 0);
}

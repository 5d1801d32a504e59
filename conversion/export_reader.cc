/*
 * Hands out an export's lines one at a time from a fixed block buffer, so a long line costs no
 * more memory than the bytes the caller keeps. AtEnd refills the buffer once begin_ reaches end_,
 * and ReadLine asks it before looking at a byte. A 0x1A byte ends the input as the real end does,
 * and ended_ then stays set.
 */
#include "conversion/export_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "conversion/byte_scan.h"
#include "conversion/file_buffer.h"
#include "conversion/io_error.h"
#include "conversion/texts.h"

namespace {

constexpr char kEndOfInput = 0x1A;

bool IsBlank(const char* begin, const char* end) {
  for (const char* p = begin; p != end; ++p) {
    if (*p != ' ' && *p != '\t') return false;
  }
  return true;
}

}  // namespace

TExportReader::TExportReader(const std::string& path)
    : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)),
      buffer_(new char[kFileBufferSize]) {
  if (fd_ < 0) ThrowIoError(errno);
  struct stat status;
  if (::fstat(fd_, &status) != 0) ThrowIoError(errno);
  size_ = status.st_size;
}

TExportReader::~TExportReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool TExportReader::Fill() {
  ssize_t n;
  do {
    n = ::read(fd_, buffer_.get(), kFileBufferSize);
  } while (n < 0 && errno == EINTR);
  if (n < 0) ThrowIoError(errno);
  // Reading nothing before the size taken at opening means the file has shrunk; that is an error,
  // not a shorter export.
  if (n == 0 && read_ < size_) throw TIoError(texts::kReadBeyondEnd);
  read_ += n;
  begin_ = 0;
  end_ = static_cast<std::size_t>(n);
  return n > 0;
}

bool TExportReader::AtEnd() {
  if (!ended_ && begin_ == end_ && !Fill()) ended_ = true;
  if (!ended_ && buffer_[begin_] == kEndOfInput) ended_ = true;
  return ended_;
}

// Bytes past keep are dropped from line but still count for the blank result, which is also true
// when no input is left.
bool TExportReader::ReadLine(std::string& line, std::size_t keep) {
  line.clear();
  bool blank = true;
  while (!AtEnd()) {
    const char* const start = buffer_.get() + begin_;
    const char* const stop = buffer_.get() + end_;
    const char* const p = FindLineEnd(start, stop);
    if (line.size() < keep) {
      const std::size_t room = keep - line.size();
      const std::size_t size = static_cast<std::size_t>(p - start);
      line.append(start, size < room ? size : room);
    }
    if (blank) blank = IsBlank(start, p);
    begin_ = static_cast<std::size_t>(p - buffer_.get());
    if (p == stop) continue;  // the line goes on in the next block
    // Left unconsumed, so that the next AtEnd finds it again.
    if (*p == kEndOfInput) break;
    ++begin_;
    // When CR is the block's last byte, AtEnd overwrites the buffer and resets begin_ to 0, so *p
    // has to be tested first.
    if (*p == '\r' && !AtEnd() && buffer_[begin_] == '\n') ++begin_;
    break;
  }
  return blank;
}

// fd_ is cleared before closing, so the destructor does not close the descriptor again even if
// this throws.
void TExportReader::Close() {
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) ThrowIoError(errno);
}

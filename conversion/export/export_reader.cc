#include "conversion/export/export_reader.h"

#include "conversion/text/byte_scan.h"
#include "conversion/durable/file_buffer.h"

namespace pelkonv {

namespace {

constexpr char kEndOfInput = 0x1A;

bool IsBlank(const char* begin, const char* end) {
  for (const char* p = begin; p != end; ++p) {
    if (*p != ' ' && *p != '\t') return false;
  }
  return true;
}

}  // namespace

TExportReader::TExportReader(TExportSource& source)
    : file_(source),
      size_(file_.Size()),
      buffer_(new char[kFileBufferSize]) {}

bool TExportReader::Fill() {
  const std::size_t n = file_.ReadAt(read_, buffer_.get(), kFileBufferSize);
  if (n == 0 && read_ < size_) {
    file_.ThrowCut();
  }
  read_ += static_cast<std::int64_t>(n);
  begin_ = 0;
  end_ = n;
  return n > 0;
}

bool TExportReader::AtEnd() {
  if (!ended_ && begin_ == end_ && !Fill()) ended_ = true;
  if (!ended_ && buffer_[begin_] == kEndOfInput) ended_ = true;
  return ended_;
}

bool TExportReader::ReadLine(std::string& line, std::size_t keep) {
  line.clear();
  lineOffset_ = read_ - static_cast<std::int64_t>(end_ - begin_);
  bool blank = true;
  zero_ = false;
  while (!AtEnd()) {
    const char* const start = buffer_.get() + begin_;
    const char* const stop = buffer_.get() + end_;
    // Once a zero byte is found, the rest of the line is scanned for its
    // end alone, so that a run of zeros costs no more than other bytes.
    const char* const p =
        zero_ ? FindLineEnd(start, stop) : FindLineEndOrZero(start, stop);
    if (line.size() < keep) {
      const std::size_t room = keep - line.size();
      const std::size_t size = static_cast<std::size_t>(p - start);
      line.append(start, size < room ? size : room);
    }
    if (blank) blank = IsBlank(start, p);
    begin_ = static_cast<std::size_t>(p - buffer_.get());
    if (p == stop) continue;  // the line goes on in the next block
    if (*p == '\0') {
      zero_ = true;  // the line goes on from its zero byte
      continue;
    }
    if (*p == kEndOfInput) break;
    ++begin_;
    if (*p == '\r' && !AtEnd() && buffer_[begin_] == '\n') ++begin_;
    break;
  }
  return blank;
}

TExportReader::TLine TExportReader::ReadLineInPlace(std::string& spare,
                                                    std::size_t keep) {
  if (!ended_ && begin_ != end_) {
    const char* const start = buffer_.get() + begin_;
    const char* const stop = buffer_.get() + end_;
    const char* const p = FindLineEndOrZero(start, stop);
    // Not at a zero byte or the input's end; a CR at the buffer's end may
    // have its LF in the next block.
    if (p != stop && (*p == '\n' || (*p == '\r' && p + 1 != stop))) {
      lineOffset_ = Position();
      zero_ = false;
      const bool blank = IsBlank(start, p);
      const std::size_t size = static_cast<std::size_t>(p - start);
      begin_ = static_cast<std::size_t>(p + 1 - buffer_.get());
      if (*p == '\r' && p[1] == '\n') ++begin_;
      return {{start, size < keep ? size : keep}, blank};
    }
  }
  const bool blank = ReadLine(spare, keep);
  return {spare, blank};
}

std::string TExportReader::LineAt(std::int64_t offset, std::size_t keep) {
  std::string line(keep, '\0');
  line.resize(file_.ReadAt(offset, line.data(), keep));
  line.resize(static_cast<std::size_t>(
      FindLineEnd(line.data(), line.data() + line.size()) - line.data()));
  return line;
}

}  // namespace pelkonv

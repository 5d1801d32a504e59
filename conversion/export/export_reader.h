#ifndef PELKONV_CONVERSION_EXPORT_EXPORT_READER_H_
#define PELKONV_CONVERSION_EXPORT_EXPORT_READER_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "conversion/export/export_source.h"

namespace pelkonv {

// Reads the lines of a log export. A line ends at CR LF, at a lone CR or at a
// lone LF; the input ends at the end of the file or at the first 0x1A byte.
// Memory stays bounded whatever the length of a line: only its first bytes
// are kept. An export that turns out shorter than it was when it was opened
// (cut while being read) is a failure, not a shorter log.
class TExportReader {
 public:
  // Reads the export (an open file, see TExportFile, or the page's) from
  // its start, whatever was read of it before; throws what source throws.
  explicit TExportReader(TExportSource& source);
  TExportReader(const TExportReader&) = delete;
  TExportReader& operator=(const TExportReader&) = delete;

  // Reads the next line into line, keeping at most keep of its bytes, and
  // tells whether the whole line is blank (empty, or only spaces and tabs).
  // Once the input has ended every line read is empty. Throws what the
  // source throws.
  bool ReadLine(std::string& line, std::size_t keep);

  // A line read in place: at most keep of its bytes, valid until the next
  // read, and whether the whole line is blank.
  struct TLine {
    std::string_view Text;
    bool Blank;
  };
  // Reads the next line as ReadLine does, without copying it: a line that
  // lies whole in the reader's buffer, its end included, is seen there; any
  // other goes through ReadLine into spare.
  TLine ReadLineInPlace(std::string& spare, std::size_t keep);

  // Whether the line read last holds a zero byte anywhere, kept or not: a
  // damaged export, or one with holes, has no record there.
  bool HeldZeroBytes() const { return zero_; }

  // Where the line read last begins in the file, in bytes.
  std::int64_t LineOffset() const { return lineOffset_; }

  // Where the line read last ends in the file, its line end included: the
  // bytes of the export read so far, which a progress display follows up
  // to the export's size.
  std::int64_t Position() const {
    return read_ - static_cast<std::int64_t>(end_ - begin_);
  }

  // The line that begins at offset, read again from the file: at most keep
  // of its bytes, zero bytes and all, without its line end. Throws what the
  // source throws.
  std::string LineAt(std::int64_t offset, std::size_t keep);

  // The export's source.
  const TExportSource& File() const { return file_; }

  // Whether the input has ended. Throws what the source throws.
  bool AtEnd();

 private:
  bool Fill();  // reads more bytes; false at the end of the file

  TExportSource& file_;
  std::int64_t size_;      // the file's size when it was opened
  std::int64_t read_ = 0;  // bytes read so far
  std::int64_t lineOffset_ = 0;
  std::unique_ptr<char[]> buffer_;
  std::size_t begin_ = 0;  // unread bytes are buffer_[begin_, end_)
  std::size_t end_ = 0;
  bool ended_ = false;
  bool zero_ = false;  // the line read last held a zero byte
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_EXPORT_EXPORT_READER_H_

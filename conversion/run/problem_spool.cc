/*
 * Packs problems into records appended to a temporary file, and keeps in memory one 64-bit entry
 * per record that joins its kind (top 8 bits) to its byte offset. Add gathers records in pending_
 * and Flush writes them out; Finish flushes the rest and counts the kinds, and must come before
 * reading back, since reads go to file_ and not to pending_. Single rows are found through their
 * entry and held in a one-row cache, while WriteList and Save walk the file in order. Const
 * methods change that cache, so threads must not share an object unguarded.
 */
#include "conversion/run/problem_spool.h"

#include <cstring>
#include <utility>

#include "conversion/checks/problem_columns.h"
#include "conversion/checks/problem_report.h"
#include "conversion/durable/io_error.h"
#include "conversion/durable/saved_file.h"
#include "conversion/texts.h"

namespace pelkonv {

// Arrays here are sized by kProblemKinds and indexed by kind, so the build stops if the two counts
// differ.
static_assert(kProblemKindCount == kProblemKinds);

namespace {

// What is spooled is written, and read back in order, this much at a time.
constexpr std::size_t kPiece = 1 << 16;

// The saved list holds what pelkonv-cli writes on standard error, whose
// line ends the C library of Windows writes as CR LF.
#ifdef _WIN32
constexpr bool kCrLf = true;
#else
constexpr bool kCrLf = false;
#endif

// A failure of the list already in the program's words, passed on as it
// is.
class TListFailure final : public TIoError {
 public:
  using TIoError::TIoError;
};

// failure in the program's words: what was being done ("nie udało się
// ... „"), the file, and what happened.
TListFailure Worded(const char* doing, const std::filesystem::path& path,
                    const TIoError& failure, const char* end = "") {
  return TListFailure(failure.Number(), failure.Path(),
                      doing + BytesFromPath(path) + texts::kPathEnd +
                          IoErrorReason(failure.Number()) + end);
}

// A function of its own, so that the constructor's initializer for file_ can have its failure
// reworded.
TFile CreateSpoolFile() {
  try {
    return TFile::CreateTemporary();
  } catch (const TIoError& failure) {
    throw Worded(texts::kSpoolNotMade, failure.Path(), failure);
  }
}

// Copies with memcpy because fields are packed and may be unaligned, then moves data past the
// field.
template <class T>
T Get(const char*& data) {
  T value;
  std::memcpy(&value, data, sizeof value);
  data += sizeof value;
  return value;
}

}  // namespace

TProblemSpool::TProblemSpool(std::string exportPath, TDateOrder order,
                             TExportReader& source)
    : exportPath_(std::move(exportPath)),
      order_(order),
      source_(source),
      exportFile_(dynamic_cast<const TFile&>(source.File())),
      file_(CreateSpoolFile()) {
  // Add flushes at kPiece, so less than that is pending when it starts, and a record of up to
  // kPiece bytes fits without an early flush.
  pending_.resize(2 * kPiece);
  for (int kind = 0; kind < kProblemKinds; ++kind) {
    names_[kind] = pelkonv::KindName(static_cast<TProblemKind>(kind), order);
  }
}

void TProblemSpool::Add(const TProblem& problem, std::int64_t lineOffset) {
  const std::size_t row = static_cast<std::size_t>(size_);
  if (row % kBlockEntries == 0) {
    blocks_.push_back(std::make_unique<std::uint64_t[]>(kBlockEntries));
  }
  // Kind 3 at offset 100 gives 0x0300000000000064. Offsets must stay below 2^56, or they would run
  // into the kind.
  blocks_.back()[row % kBlockEntries] =
      spooled_ | std::uint64_t{problem.Kind} << kKindShift;
  ++size_;
  // The record is copied into the pending bytes in one piece, which a
  // million problems make cheaper than appending field after field.
  const std::size_t bytes = kRecordHead + problem.Text.size();
  if (pendingSize_ + bytes > pending_.size()) {
    Flush();
    // Only a record longer than the whole buffer gets here; the flush has already emptied it.
    if (bytes > pending_.size()) pending_.resize(bytes);
  }
  char* out = pending_.data() + pendingSize_;
  const auto text = static_cast<std::uint32_t>(problem.Text.size());
  const std::uint8_t small[] = {static_cast<std::uint8_t>(problem.Kind),
                                static_cast<std::uint8_t>(problem.Columns.First),
                                static_cast<std::uint8_t>(problem.Columns.Last)};
  // Layout: line offset at 0, line number at 8, text length at 16, kind and columns at 20 to 22,
  // text from 23. Parse and Record depend on these positions. Byte order is the machine's own, as
  // the same process reads the records back.
  std::memcpy(out, &lineOffset, 8);
  std::memcpy(out + 8, &problem.Line, 8);
  std::memcpy(out + 16, &text, 4);
  std::memcpy(out + 20, small, 3);
  std::memcpy(out + kRecordHead, problem.Text.data(), problem.Text.size());
  pendingSize_ += bytes;
  spooled_ += bytes;
  if (pendingSize_ >= kPiece) Flush();
}

void TProblemSpool::Flush() {
  try {
    file_.Write(pending_.data(), pendingSize_);
  } catch (const TIoError& failure) {
    throw Worded(texts::kSpoolNotWritten, file_.Path(), failure);
  }
  // Reached only after a successful write, so a failed one leaves the bytes pending.
  pendingSize_ = 0;
}

std::size_t TProblemSpool::ReadSpool(std::int64_t at, char* data,
                                     std::size_t size) const {
  try {
    return file_.ReadAt(at, data, size);
  } catch (const TIoError& failure) {
    throw Worded(texts::kSpoolNotRead, file_.Path(), failure, ".");
  }
}

void TProblemSpool::ThrowCutSpool() const {
  throw Worded(texts::kSpoolNotRead, file_.Path(),
               TIoError(0, file_.Path(), texts::kReadBeyondEnd), ".");
}

void TProblemSpool::Finish(const TProblemReport& report) {
  Flush();
  std::array<std::int64_t, kProblemKinds> counts = {};
  for (const auto& block : blocks_) {
    // The last block may be part full: 65537 problems use one entry of the second block. A
    // remainder of 0 means a full block, not an empty one.
    const std::size_t used =
        &block == &blocks_.back() && size_ % kBlockEntries != 0
            ? static_cast<std::size_t>(size_) % kBlockEntries
            : kBlockEntries;
    for (std::size_t i = 0; i < used; ++i) ++counts[block[i] >> kKindShift];
  }
  kinds_ = KindCounts(counts, order_);
  end_.clear();
  AppendProblemEnd(end_, report);
}

std::uint64_t TProblemSpool::Entry(std::int64_t row) const {
  const auto at = static_cast<std::size_t>(row);
  return blocks_[at / kBlockEntries][at % kBlockEntries];
}

std::size_t TProblemSpool::Parse(const char* data, std::size_t size,
                                 TRecord& record) {
  // Checked first so that the subtraction below cannot wrap round. A result of 0 may leave record
  // partly overwritten.
  if (size < kRecordHead) return 0;
  const char* p = data;
  record.LineOffset = Get<std::int64_t>(p);
  record.Line = Get<std::int64_t>(p);
  const auto text = Get<std::uint32_t>(p);
  if (size - kRecordHead < text) return 0;
  record.Kind = static_cast<TProblemKind>(Get<std::uint8_t>(p));
  record.Columns.First = Get<std::uint8_t>(p);
  record.Columns.Last = Get<std::uint8_t>(p);
  record.Text.assign(p, text);
  return kRecordHead + text;
}

// The reference returned is good only until another row is asked for, which overwrites cached_.
const TProblemSpool::TRecord& TProblemSpool::Record(std::int64_t row) const {
  if (row == cachedRow_) return cached_;
  if (row < 0 || row >= size_) {
    throw TIoError(0, {}, "No problem " + std::to_string(row));
  }
  const std::int64_t at =
      static_cast<std::int64_t>(Entry(row) & ((std::uint64_t{1} << kKindShift) - 1));
  // Forgets the cached row before cached_ is overwritten, so that a failed read cannot leave half
  // a record passing for it.
  cachedRow_ = -1;
  // One read of 256 bytes holds a record whose text is at most 233 bytes. For a longer one, the
  // length at byte 16 gives the exact size of a second read; if that falls short too, the spool is
  // cut.
  std::string bytes(256, '\0');
  bytes.resize(ReadSpool(at, bytes.data(), bytes.size()));
  if (Parse(bytes.data(), bytes.size(), cached_) == 0) {
    std::uint32_t text = 0;
    if (bytes.size() >= kRecordHead) std::memcpy(&text, bytes.data() + 16, 4);
    bytes.resize(kRecordHead + text);
    bytes.resize(ReadSpool(at, bytes.data(), bytes.size()));
    if (Parse(bytes.data(), bytes.size(), cached_) == 0) ThrowCutSpool();
  }
  cachedRow_ = row;
  return cached_;
}

TProblemRow TProblemSpool::At(std::int64_t row) const {
  const TRecord& record = Record(row);
  return {record.Line, record.Kind, record.Text};
}

const std::string& TProblemSpool::KindName(int kind) const {
  return names_.at(static_cast<std::size_t>(kind));
}

// Scans only the entries in memory, without touching the spool, so the rows come out in ascending
// order. The counts from Finish merely size the vector.
std::vector<std::int64_t> TProblemSpool::RowsOfKind(int kind) const {
  std::vector<std::int64_t> rows;
  for (const TKindCount& found : kinds_) {
    if (found.Kind == kind) rows.reserve(static_cast<std::size_t>(found.Count));
  }
  const auto wanted = static_cast<std::uint64_t>(kind);
  for (std::int64_t row = 0; row < size_; ++row) {
    if (Entry(row) >> kKindShift == wanted) rows.push_back(row);
  }
  return rows;
}

std::string TProblemSpool::ExportName() const {
  return BytesFromPath(PathFromBytes(exportPath_).filename());
}

std::string TProblemSpool::CliLine(std::int64_t row) const {
  const TRecord& record = Record(row);
  std::string line = exportPath_ + ':';
  AppendProblemLine(line, record.Line, record.Text);
  // Drops the line end that AppendProblemLine puts after the text.
  line.pop_back();
  return line;
}

std::string TProblemSpool::RecordLine(std::int64_t row) const {
  // The spool keeps only where the line starts; its text comes from the export, at most
  // kShownLineBytes being asked for.
  return source_.LineAt(Record(row).LineOffset, kShownLineBytes);
}

std::vector<TColumnSpan> TProblemSpool::Columns(std::int64_t row) const {
  const TRecord& record = Record(row);
  return ProblemColumns(record.Kind, record.Columns);
}

void TProblemSpool::ForEach(
    const std::function<void(const TRecord&)>& take) const {
  // Bytes from begin to end are read but not yet parsed; at is where the next read starts in the
  // file, ahead of the record being parsed.
  std::string bytes(kPiece, '\0');
  std::size_t begin = 0, end = 0;
  std::int64_t at = 0;
  TRecord record;
  for (std::int64_t row = 0; row < size_; ++row) {
    std::size_t used;
    while ((used = Parse(bytes.data() + begin, end - begin, record)) == 0) {
      // Too few bytes held for the next record: the rest moved to the
      // front, and more read behind them.
      std::memmove(bytes.data(), bytes.data() + begin, end - begin);
      end -= begin;
      begin = 0;
      // Still full after the move means that one record is larger than the buffer: a record of
      // 100000 bytes makes it grow from 65536 to 131072.
      if (end == bytes.size()) bytes.resize(bytes.size() * 2);
      const std::size_t read =
          ReadSpool(at, bytes.data() + end, bytes.size() - end);
      if (read == 0) ThrowCutSpool();
      at += static_cast<std::int64_t>(read);
      end += read;
    }
    begin += used;
    take(record);
  }
}

void TProblemSpool::WriteList(
    const std::function<void(std::string_view text)>& write) const {
  std::string text;
  // Hands over the text gathered and empties it for the next piece. Each line feed is converted by
  // itself, so where pieces are split does not matter.
  const auto put = [&] {
    if (kCrLf) {
      std::string crlf;
      for (const char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
      }
      text.swap(crlf);
    }
    write(text);
    text.clear();
  };
  ForEach([&](const TRecord& record) {
    text += exportPath_;
    text += ':';
    AppendProblemLine(text, record.Line, record.Text);
    if (text.size() >= kPiece) put();
  });
  // The closing lines go out with the last piece, even when there were no problems.
  text += end_;
  put();
}

// A failure of the file system names the file as the user chose it; a
// refusal (number 0) is worded already.
void TProblemSpool::Save(const std::string& path) const {
  try {
    SaveFile(PathFromBytes(path), exportFile_, PathFromBytes(exportPath_),
             [this](TFile& file) {
               WriteList([&file](std::string_view text) {
                 file.Write(text.data(), text.size());
               });
             });
  } catch (const TListFailure&) {
    // Comes from reading the spool while the list is written, and already names that file. This
    // clause must precede the one for TIoError, its base, which would blame the user's chosen path
    // instead.
    throw;
  } catch (const TIoError& failure) {
    if (failure.Number() == 0) throw;
    throw Worded(texts::kListNotSaved, PathFromBytes(path), failure, ".");
  }
}

}  // namespace pelkonv

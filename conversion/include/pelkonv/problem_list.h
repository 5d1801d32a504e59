#ifndef PELKONV_PROBLEM_LIST_H_
#define PELKONV_PROBLEM_LIST_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pelkonv {

// Every problem of a conversion run, however many, for the user to look
// through while the question before replacing is open (see
// TProblemReport::List). Rows are in the order the problems were found,
// which is line order. The run keeps the problems outside memory and holds
// the export open, so the functions below read files: they throw an
// exception derived from std::exception (what() is the user's text) when
// that fails. Not to be used from two threads at once.

// Columns of a record line, 1-based and inclusive.
struct TColumnSpan {
  int First = 0;
  int Last = 0;
  bool operator==(const TColumnSpan&) const = default;
};

// One problem.
struct TProblemRow {
  std::int64_t Line = 0;  // of the export, 1-based, header lines counted
  int Kind = 0;           // the kind's number, as in TKindCount::Kind
  std::string Text;       // UTF-8: what pelkonv-cli writes after
                          // "EXPORT:LINE: "
};

// A kind of problem the run found, in the fixed order of kinds that the
// question's count lines use.
struct TKindCount {
  int Kind = 0;             // 0 <= Kind < kProblemKindCount
  std::int64_t Count = 0;   // problems of the kind
  std::string Name;         // "data nie istnieje w kolejności DD-MM-RR":
                            // the kind's phrase for one problem
  std::string Counted;      // "16 047 dat nie istnieje w kolejności
                            // DD-MM-RR": the count line without its
                            // "(pierwsza w wierszu ...)"
};

// The number of kinds there are: TProblemRow::Kind is below it.
inline constexpr int kProblemKindCount = 17;

class TProblemList {
 public:
  virtual ~TProblemList() = default;

  // The number of problems, and problem row (0 <= row < Size()).
  virtual std::int64_t Size() const = 0;
  virtual TProblemRow At(std::int64_t row) const = 0;

  // The kinds found, each with its count, in the order of kinds.
  virtual const std::vector<TKindCount>& Kinds() const = 0;
  // The phrase of any kind for one problem ("Rodzaj"), as TKindCount::Name.
  virtual const std::string& KindName(int kind) const = 0;
  // The rows of the problems of one kind, ascending: for a filter. Built
  // on demand from a few bytes per problem kept in memory (a million
  // problems take milliseconds); keep the result rather than asking again.
  virtual std::vector<std::int64_t> RowsOfKind(int kind) const = 0;

  // The export's path as the user gave it, and its file name (bytes: UTF-8
  // on Windows).
  virtual const std::string& ExportPath() const = 0;
  virtual std::string ExportName() const = 0;

  // "EXPORT:LINE: text", without a line end: the line pelkonv-cli writes
  // for row on standard error when that is no terminal (what Kopiuj copies).
  virtual std::string CliLine(std::int64_t row) const = 0;

  // The record line row is about, read back from the export: its raw bytes
  // (Windows-1250, control and zero bytes as they stand), without its line
  // end and at most kShownLineBytes of them.
  static constexpr std::size_t kShownLineBytes = 512;
  virtual std::string RecordLine(std::int64_t row) const = 0;
  // The columns of that line that row's problem is about, from left to
  // right; none for a problem about the whole line (zero bytes).
  virtual std::vector<TColumnSpan> Columns(std::int64_t row) const = 0;

  // Writes exactly what `pelkonv-cli -c -d ORDER EXPORT 2>FILE` writes for
  // the same export, order and target: a line "EXPORT:LINE: text" for each
  // problem, then the advice and the counts by kind; UTF-8. The file at
  // path (bytes, as the save dialog gives them) is written as the
  // conversion writes its outputs: to a hidden temporary in its folder
  // first, put in place only when whole, keeping an earlier file's
  // permissions, a new one readable by no one who cannot read the export.
  // The export itself is never replaced. Throws on failure or refusal,
  // what() being the message to show.
  virtual void Save(const std::string& path) const = 0;
};

}  // namespace pelkonv

#endif  // PELKONV_PROBLEM_LIST_H_

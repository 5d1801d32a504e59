/*
 * Keeps the problems of one conversion in memory and gives them back by row, by kind or as one
 * list. Add appends each text to one shared string and a row with the place where it ends. Finish
 * comes after the last Add and before WriteList, as it counts the kinds and makes the list's
 * closing text. The export's own lines are not kept: a row has its line's offset, from which
 * RecordLine reads it again.
 */
#include "web/memory_problems.h"

#include <stdexcept>
#include <utility>

#include "conversion/checks/problem_columns.h"
#include "conversion/checks/problem_report.h"
#include "conversion/text/byte_scan.h"

namespace pelkonv {

static_assert(kProblemKindCount == kProblemKinds);

TMemoryProblems::TMemoryProblems(std::string exportPath, TDateOrder order,
                                 TExportSource& source)
    : exportPath_(std::move(exportPath)), order_(order), source_(source) {
  for (int kind = 0; kind < kProblemKinds; ++kind) {
    // Qualified, as the member KindName would hide the function.
    names_[kind] = pelkonv::KindName(static_cast<TProblemKind>(kind), order);
  }
}

void TMemoryProblems::Add(const TProblem& problem, std::int64_t lineOffset) {
  texts_ += problem.Text;
  rows_.push_back({problem.Line, lineOffset,
                   static_cast<std::uint32_t>(texts_.size()),
                   static_cast<std::uint8_t>(problem.Kind),
                   static_cast<std::uint8_t>(problem.Columns.First),
                   static_cast<std::uint8_t>(problem.Columns.Last)});
}

void TMemoryProblems::Finish(const TProblemReport& report) {
  std::array<std::int64_t, kProblemKinds> counts = {};
  for (const TRow& row : rows_) ++counts[row.Kind];
  kinds_ = KindCounts(counts, order_);
  end_.clear();
  AppendProblemEnd(end_, report);
}

std::string_view TMemoryProblems::Text(std::size_t row) const {
  // Texts "ab" and "cde" end at 2 and 5, so row 1 begins at 2 and is 3 bytes long.
  const std::uint32_t begin = row == 0 ? 0 : rows_[row - 1].TextEnd;
  return std::string_view(texts_).substr(begin, rows_[row].TextEnd - begin);
}

TProblemRow TMemoryProblems::At(std::int64_t row) const {
  const auto at = static_cast<std::size_t>(row);
  // at() throws for a row out of range, -1 included, before the unchecked uses after it.
  return {rows_.at(at).Line, rows_[at].Kind, std::string(Text(at))};
}

const std::string& TMemoryProblems::KindName(int kind) const {
  return names_.at(static_cast<std::size_t>(kind));
}

std::vector<std::int64_t> TMemoryProblems::RowsOfKind(int kind) const {
  std::vector<std::int64_t> rows;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    if (rows_[row].Kind == kind) rows.push_back(static_cast<std::int64_t>(row));
  }
  return rows;
}

std::string TMemoryProblems::CliLine(std::int64_t row) const {
  const TProblemRow problem = At(row);
  std::string line = exportPath_ + ':';
  AppendProblemLine(line, problem.Line, problem.Text);
  // Drops the line's last character, which WriteList keeps between rows.
  line.pop_back();
  return line;
}

std::string TMemoryProblems::RecordLine(std::int64_t row) const {
  std::string line(kShownLineBytes, '\0');
  // Shrinks to the bytes read, fewer near the export's end; a line longer than kShownLineBytes is
  // cut.
  line.resize(source_.ReadAt(rows_.at(static_cast<std::size_t>(row)).LineOffset,
                             line.data(), line.size()));
  line.resize(static_cast<std::size_t>(
      FindLineEnd(line.data(), line.data() + line.size()) - line.data()));
  return line;
}

std::vector<TColumnSpan> TMemoryProblems::Columns(std::int64_t row) const {
  const TRow& found = rows_.at(static_cast<std::size_t>(row));
  return ProblemColumns(static_cast<TProblemKind>(found.Kind),
                        {found.First, found.Last});
}

void TMemoryProblems::Save(const std::string& /*path*/) const {
  throw std::logic_error("No files to save to in the browser");
}

void TMemoryProblems::WriteList(
    const std::function<void(std::string_view text)>& write) const {
  constexpr std::size_t kPiece = 1 << 16;
  std::string text;
  for (std::size_t row = 0; row < rows_.size(); ++row) {
    text += exportPath_;
    text += ':';
    AppendProblemLine(text, rows_[row].Line, std::string(Text(row)));
    if (text.size() >= kPiece) {
      // The view is good only during the call, as the buffer is then reused. A piece can pass
      // 65536 bytes by part of a row.
      write(text);
      text.clear();
    }
  }
  text += end_;
  write(text);
}

}  // namespace pelkonv

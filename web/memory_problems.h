#ifndef PELKONV_WEB_MEMORY_PROBLEMS_H_
#define PELKONV_WEB_MEMORY_PROBLEMS_H_

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/export/export_source.h"
#include "conversion/run/problem_store.h"
#include "pelkonv/date_order.h"

namespace pelkonv {

// Every problem of a run in the browser, in memory: a few fields per
// problem and their texts in one string. The record lines are read back
// from the page's file.
class TMemoryProblems final : public TProblemStore {
 public:
  TMemoryProblems(std::string exportPath, TDateOrder order,
                  TExportSource& source);

  void Add(const TProblem& problem, std::int64_t lineOffset) override;
  void Finish(const TProblemReport& report) override;

  std::int64_t Size() const override {
    return static_cast<std::int64_t>(rows_.size());
  }
  TProblemRow At(std::int64_t row) const override;
  const std::vector<TKindCount>& Kinds() const override { return kinds_; }
  const std::string& KindName(int kind) const override;
  std::vector<std::int64_t> RowsOfKind(int kind) const override;
  const std::string& ExportPath() const override { return exportPath_; }
  std::string ExportName() const override { return exportPath_; }
  std::string CliLine(std::int64_t row) const override;
  std::string RecordLine(std::int64_t row) const override;
  std::vector<TColumnSpan> Columns(std::int64_t row) const override;
  // There is no file to save to in the browser: the page saves the text
  // WriteList gives. Throws.
  void Save(const std::string& path) const override;

  // Calls write with the saved list's text a piece at a time, in order:
  // what pelkonv-cli -c writes on standard error.
  void WriteList(const std::function<void(std::string_view text)>& write)
      const;

 private:
  // 24 bytes a problem, besides its text. The texts stay below 4 GiB, as
  // the WebAssembly memory does.
  struct TRow {
    std::int64_t Line;
    std::int64_t LineOffset;
    std::uint32_t TextEnd;  // in texts_; the text begins at the row before's
    std::uint8_t Kind;      // a TProblemKind
    std::uint8_t First;     // TProblem::Columns, record columns below 256
    std::uint8_t Last;
  };
  std::string_view Text(std::size_t row) const;

  std::string exportPath_;
  TDateOrder order_;
  TExportSource& source_;
  std::vector<TRow> rows_;
  std::string texts_;
  std::array<std::string, kProblemKinds> names_;
  std::vector<TKindCount> kinds_;
  std::string end_;  // the saved list's lines after the problems'
};

}  // namespace pelkonv

#endif  // PELKONV_WEB_MEMORY_PROBLEMS_H_

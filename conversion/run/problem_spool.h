#ifndef PELKONV_CONVERSION_RUN_PROBLEM_SPOOL_H_
#define PELKONV_CONVERSION_RUN_PROBLEM_SPOOL_H_

// Every problem of a run, kept for the user to look through: spooled as it
// is found to a temporary file that no name leads to, with 8 bytes of
// memory per problem (where its record stands in that file, and its kind).
// The record lines are read back from the export, which the run holds open
// until the user has answered.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/durable/file_system.h"
#include "conversion/export/export_reader.h"
#include "conversion/run/problem_store.h"
#include "conversion/qso/problem.h"
#include "pelkonv/date_order.h"
#include "pelkonv/problem_list.h"
#include "pelkonv/user_interface.h"

namespace pelkonv {

class TProblemSpool final : public TProblemStore {
 public:
  // exportPath as the user gave it; source reads that export from its open
  // file (TFile), and must stay open for as long as the list is used.
  // Failures of the temporary file throw TIoError in the program's words:
  // what failed, its folder and what happened ("nie udało się utworzyć
  // pliku tymczasowego w folderze „/tmp”: brak dostępu"), a phrase when
  // making or writing it, a sentence when reading it back.
  TProblemSpool(std::string exportPath, TDateOrder order,
                TExportReader& source);
  TProblemSpool(const TProblemSpool&) = delete;
  TProblemSpool& operator=(const TProblemSpool&) = delete;

  // Adds the problem of the record line that starts at byte lineOffset of
  // the export. Throws TIoError.
  void Add(const TProblem& problem, std::int64_t lineOffset) override;
  // Ends the adding; report (whose counts are those of the problems added)
  // gives the end of the saved list. Throws TIoError.
  void Finish(const TProblemReport& report) override;

  std::int64_t Size() const override { return size_; }
  TProblemRow At(std::int64_t row) const override;
  const std::vector<TKindCount>& Kinds() const override { return kinds_; }
  const std::string& KindName(int kind) const override;
  std::vector<std::int64_t> RowsOfKind(int kind) const override;
  const std::string& ExportPath() const override { return exportPath_; }
  std::string ExportName() const override;
  std::string CliLine(std::int64_t row) const override;
  std::string RecordLine(std::int64_t row) const override;
  std::vector<TColumnSpan> Columns(std::int64_t row) const override;
  void Save(const std::string& path) const override;

  // Calls write with the saved list's text a piece at a time, in order:
  // the text Save writes. Throws TIoError.
  void WriteList(const std::function<void(std::string_view text)>& write)
      const;

 private:
  // A problem as the spool holds it.
  struct TRecord {
    std::int64_t LineOffset = 0;
    std::int64_t Line = 0;
    TProblemKind Kind = pkZeroBytes;
    TColumns Columns = {0, 0};
    std::string Text;
  };
  // Its bytes in the spool: the fields, then the text.
  static constexpr std::size_t kRecordHead = 8 + 8 + 4 + 1 + 1 + 1;
  static constexpr int kKindShift = 56;  // an entry's kind; below, its place
  static constexpr std::size_t kBlockEntries = 1 << 16;

  std::uint64_t Entry(std::int64_t row) const;
  const TRecord& Record(std::int64_t row) const;
  void Flush();
  std::size_t ReadSpool(std::int64_t at, char* data, std::size_t size) const;
  [[noreturn]] void ThrowCutSpool() const;
  // Calls take for each record in order; reads the spool in large pieces.
  void ForEach(const std::function<void(const TRecord&)>& take) const;
  // Parses the record at data, of which there are size bytes; its size, or
  // 0 when they are too few.
  static std::size_t Parse(const char* data, std::size_t size,
                           TRecord& record);

  std::string exportPath_;
  TDateOrder order_;
  TExportReader& source_;
  const TFile& exportFile_;  // source_'s, for the saved list's permissions
  mutable TFile file_;
  std::vector<char> pending_;   // its first pendingSize_ bytes are
  std::size_t pendingSize_ = 0;  // written to file_ at Flush
  std::uint64_t spooled_ = 0;   // the spool's bytes, pending_ included
  std::int64_t size_ = 0;
  std::vector<std::unique_ptr<std::uint64_t[]>> blocks_;
  std::array<std::string, kProblemKinds> names_;
  std::vector<TKindCount> kinds_;
  std::string end_;  // the saved list's lines after the problems'
  mutable std::int64_t cachedRow_ = -1;
  mutable TRecord cached_;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_RUN_PROBLEM_SPOOL_H_

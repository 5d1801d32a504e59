#include "pelkonv/log_converter.h"

#include <filesystem>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

#include "conversion/adif_record.h"
#include "conversion/adif_writer.h"
#include "conversion/error_texts.h"
#include "conversion/export_reader.h"
#include "conversion/file_system.h"
#include "conversion/interruption.h"
#include "conversion/io_error.h"
#include "conversion/line_count.h"
#include "conversion/output_file.h"
#include "conversion/output_names.h"
#include "conversion/record_check.h"
#include "conversion/record_translation.h"
#include "conversion/run_journal.h"
#include "conversion/run_repair.h"
#include "conversion/texts.h"

namespace pelkonv {

namespace {

// Only these first bytes of a line are ever read.
constexpr std::size_t kRecordBytes = 84;
constexpr std::size_t kLogNameBytes = 11;
constexpr int kHeaderLines = 6;

// The progress window of one conversion, closed however the run ends.
class TProgressWindow {
 public:
  explicit TProgressWindow(TUserInterface& ui) : ui_(ui) {
    ui_.CreateProgress();
  }
  ~TProgressWindow() { ui_.CloseProgress(); }
  TProgressWindow(const TProgressWindow&) = delete;
  TProgressWindow& operator=(const TProgressWindow&) = delete;

 private:
  TUserInterface& ui_;
};

bool IsExistingFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

}  // namespace

void TLogConverter::Convert(const std::string& sourcePath, TDateOrder order) {
  Run(sourcePath, order, true);
}

void TLogConverter::Check(const std::string& sourcePath, TDateOrder order) {
  Run(sourcePath, order, false);
}

void TLogConverter::Run(const std::string& sourcePath, TDateOrder order,
                        bool write) {
  if (sourcePath.empty()) {
    ui_.MessageBox(texts::kNoSource, texts::kErrorCaption, miError);
    return;
  }
  // Made before the outputs replace anything: after that, nothing may fail.
  std::string summary;
  std::string summaryCaption;
  std::string advice;
  std::optional<TRecordChecker> checker;
  try {
    checker.emplace(order, [this](std::int64_t line, const std::string& text) {
      ui_.ReportProblem(line, text);
    });
    const TProgressWindow progress(ui_);
    const std::filesystem::path source = PathFromBytes(sourcePath);
    if (!IsExistingFile(source)) {
      ui_.MessageBox(texts::kFilePrefix + sourcePath + texts::kNotFoundSuffix,
                     texts::kErrorCaption, miError);
      return;
    }
    const std::filesystem::path adifPath = AdifPathFor(source);
    const std::filesystem::path listPath = ManagerListPathFor(source);
    for (const std::filesystem::path& output : {adifPath, listPath}) {
      if (write && IsSameFile(output, source)) {
        ui_.MessageBox(texts::kOutputPrefix + BytesFromPath(output) +
                           texts::kSameFileSuffix,
                       texts::kErrorCaption, miError);
        return;
      }
    }

    ui_.SetProgressMax(CountLines(source));
    TExportReader reader(source);
    // From here to the end of the block files are at stake: a request to
    // end the process waits until they are cleaned up.
    const TInterruptionGuard guard;
    const std::filesystem::path folder = source.parent_path();
    std::optional<TRunJournal> journal;
    std::optional<TOutputFile> adif, list;
    if (write) {
      RepairEndedRuns(folder);
      journal.emplace(folder, std::vector{adifPath, listPath});
      adif.emplace(adifPath, journal->Names().Temporary(0));
      list.emplace(listPath, journal->Names().Temporary(1));
    }
    ui_.ShowProgress();

    // The export opens with six header lines: the program's name, the log's
    // name, then the column titles between blank lines and a rule. Only the
    // log's name (its first 11 bytes) goes into the ADIF header; the records
    // follow.
    std::string line;
    reader.ReadLine(line, 0);
    reader.ReadLine(line, kLogNameBytes);
    if (write) {
      adif->Commit(WriteAdifHeader(adif->Reserve(kMaxAdifHeaderBytes), line));
    }
    for (int i = 3; i <= kHeaderLines; ++i) reader.ReadLine(line, 0);

    std::int64_t lineNumber = kHeaderLines;
    std::int64_t records = 0;
    TCarriedFields carried;
    TAdifRecord record;
    while (!reader.AtEnd()) {
      ThrowIfInterrupted();
      ++lineNumber;
      if (reader.ReadLine(line, kRecordBytes)) continue;  // blank: no QSO
      TranslateRecord(line, order, carried, record);
      checker->Check(lineNumber, line, record);
      if (write) {
        if (record.HasManagerLine) {
          list->Commit(
              WriteManagerLine(list->Reserve(kMaxManagerLineBytes), record));
        }
        adif->Commit(
            WriteAdifRecord(adif->Reserve(kMaxAdifRecordBytes), record));
      }
      ++records;
      ui_.SetProgressPosition(records);
      ui_.RepaintProgress();
    }

    reader.Close();
    advice = checker->DateOrderAdvice();
    if (write) {
      adif->Finish();
      list->Finish();
      summary = std::to_string(records);
      summary += texts::kSummaryMiddle;
      summary += BytesFromPath(adifPath);
      summaryCaption = texts::kSummaryCaption;
      ReplaceTargets(*journal, {&*adif, &*list});
    }
  } catch (const TInterrupted&) {
    return;  // cleaned up; the guard has ended the process as asked
  } catch (const std::bad_alloc&) {
    ThrowIoError(kOutOfMemoryError, {});
  }
  if (write) ui_.MessageBox(summary, summaryCaption, miInformation);
  if (checker->Problems() > 0)
    ui_.ReportProblemCount(checker->Problems(), advice);
}

}  // namespace pelkonv

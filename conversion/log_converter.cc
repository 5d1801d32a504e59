// The conversion run: the export read record by record into QSOs, each
// checked and mapped to the chosen target, whose files are placed only when
// the whole run has succeeded.

#include "pelkonv/log_converter.h"

#include <filesystem>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

#include "conversion/checks/record_check.h"
#include "conversion/creation_time.h"
#include "conversion/durable/error_texts.h"
#include "conversion/durable/interruption.h"
#include "conversion/durable/io_error.h"
#include "conversion/export/export_reader.h"
#include "conversion/export/line_count.h"
#include "conversion/durable/output_names.h"
#include "conversion/durable/output_set.h"
#include "conversion/qso/calendar.h"
#include "conversion/qso/qso_reader.h"
#include "conversion/targets/target.h"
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

void TLogConverter::Convert(const std::string& sourcePath, TDateOrder order,
                            TTarget target) {
  Run(sourcePath, order, target, true);
}

void TLogConverter::Check(const std::string& sourcePath, TDateOrder order,
                          TTarget target) {
  Run(sourcePath, order, target, false);
}

void TLogConverter::Run(const std::string& sourcePath, TDateOrder order,
                        TTarget targetKind, bool write) {
  if (sourcePath.empty()) {
    ui_.MessageBox(texts::kNoSource, texts::kErrorCaption, miError);
    return;
  }
  // Made before the outputs replace anything: after that, nothing may fail,
  // not even an allocation.
  std::string summary;
  std::string summaryCaption;
  std::string advice;
  std::optional<TRecordChecker> checker;
  try {
    const std::unique_ptr<TTargetWriter> target = MakeTargetWriter(targetKind);
    checker.emplace(order, [this](const TProblem& problem) {
      ui_.ReportProblem(problem.Line, problem.Text);
    });
    const TProgressWindow progress(ui_);
    const std::filesystem::path source = PathFromBytes(sourcePath);
    if (!IsExistingFile(source)) {
      ui_.MessageBox(texts::kFilePrefix + ui_.ShownPath(sourcePath, miError) +
                         texts::kNotFoundSuffix,
                     texts::kErrorCaption, miError);
      return;
    }
    const std::string exportName = BytesFromPath(source.filename());
    const std::vector<std::string> names = target->OutputNames(exportName);
    std::optional<TOutputFolder> outputFolder;
    if (write) {
      outputFolder.emplace(
          source, names, [this](const std::filesystem::path& path) {
            ui_.ReportIgnoredFile(BytesFromPath(path));
          });
      if (const auto refused = outputFolder->Refused()) {
        ui_.MessageBox(
            RefusalText(refused->Refusal,
                        ui_.ShownPath(BytesFromPath(refused->Path), miError)),
            texts::kErrorCaption, miError);
        return;
      }
    }

    ui_.SetProgressMax(CountLines(source));
    TExportReader reader(source);
    // From here to the end of the block files are at stake: a request to
    // end the process waits until they are cleaned up.
    const TInterruptionGuard guard;
    std::optional<TOutputSet> outputs;
    if (write) outputs.emplace(*outputFolder);
    ui_.ShowProgress();

    // The export opens with six header lines: the program's name, the log's
    // name, then the column titles between blank lines and a rule. Only the
    // log's name (its first 11 bytes) goes into the headers; the records
    // follow.
    const std::int64_t now = CreationTime();
    std::string line;
    reader.ReadLine(line, 0);
    reader.ReadLine(line, kLogNameBytes);
    if (write) target->WriteHeaders(outputs->Files(), line, now);
    for (int i = 3; i <= kHeaderLines; ++i) reader.ReadLine(line, 0);

    const std::string today = LatestDay(now);
    TQsoCarried carried;
    TQso qso;
    std::int64_t lineNumber = kHeaderLines;
    std::int64_t records = 0;
    std::int64_t written = 0;
    while (!reader.AtEnd()) {
      ThrowIfInterrupted();
      ++lineNumber;
      if (reader.ReadLine(line, kRecordBytes)) continue;  // blank: no QSO
      if (reader.HeldZeroBytes()) {
        checker->CheckZeroBytes(lineNumber);
      } else {
        ReadQso(line, order, today, carried, qso);
        const TWritten& mapped = target->Map(qso);
        checker->Check(lineNumber, qso, mapped);
        if (mapped.Kept) {
          if (write) target->WriteQso(outputs->Files());
          ++written;
        }
      }
      ++records;
      ui_.SetProgressPosition(records);
      ui_.RepaintProgress();
    }

    reader.Close();
    advice = checker->DateOrderAdvice();
    if (write) {
      target->WriteEnds(outputs->Files());
      summary = std::to_string(written);
      summary += texts::kSummaryMiddle;
      const std::filesystem::path first =
          source.parent_path() / PathFromBytes(names.front());
      summary += ui_.ShownPath(BytesFromPath(first), miInformation);
      summaryCaption = texts::kSummaryCaption;
      outputs->Place();
    }
  } catch (const TInterrupted&) {
    return;  // cleaned up; the guard has ended the process as asked
  } catch (const std::bad_alloc&) {
    ThrowIoError(kOutOfMemoryError, {});
  }
  if (write) ui_.MessageBox(summary, summaryCaption, miInformation);
  if (checker->Problems() > 0) {
    ui_.ReportProblemCount(checker->Problems(), checker->LeftOut(), advice);
  }
}

}  // namespace pelkonv

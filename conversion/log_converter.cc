// The conversion run: the export read record by record into QSOs, each
// checked and mapped to the chosen target, whose files are placed only when
// the whole run has succeeded.

#include "pelkonv/log_converter.h"

#include <filesystem>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

#include "conversion/checks/problem_report.h"
#include "conversion/checks/record_check.h"
#include "conversion/creation_time.h"
#include "conversion/durable/error_texts.h"
#include "conversion/durable/interruption.h"
#include "conversion/durable/io_error.h"
#include "conversion/export/export_file.h"
#include "conversion/export/export_reader.h"
#include "conversion/export/line_count.h"
#include "conversion/export/record_columns.h"
#include "conversion/durable/output_names.h"
#include "conversion/durable/output_set.h"
#include "conversion/problem_spool.h"
#include "conversion/qso/calendar.h"
#include "conversion/qso/qso_reader.h"
#include "conversion/targets/target.h"
#include "conversion/texts.h"

namespace pelkonv {

namespace {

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

std::optional<TDateOrder> TLogConverter::Convert(
    const std::string& sourcePath, TDateOrder order, TTarget target,
    const std::string& stationCall) {
  return Run(sourcePath, order, target, stationCall, true);
}

void TLogConverter::Check(const std::string& sourcePath, TDateOrder order,
                          TTarget target) {
  Run(sourcePath, order, target, {}, false);
}

bool IsStationCall(std::string_view call) {
  return call.size() <= kMaxStationCall && JudgeCall(call) == cfCallSign;
}

std::optional<TDateOrder> TLogConverter::Run(const std::string& sourcePath,
                                             TDateOrder order,
                                             TTarget targetKind,
                                             const std::string& stationCall,
                                             bool write) {
  if (sourcePath.empty()) {
    ui_.MessageBox(texts::kNoSource, texts::kErrorCaption, miError);
    return std::nullopt;
  }
  // Made before the outputs replace anything: after that, nothing may fail,
  // not even an allocation.
  std::string summary;
  std::string summaryCaption;
  TProblemReport report;
  TProblemGatherer problems(order);
  try {
    const std::unique_ptr<TTargetWriter> target =
        MakeTargetWriter(targetKind, stationCall);
    // Every problem, for the question, when the user interface lists them.
    std::optional<TProblemSpool> spool;
    std::int64_t lineOffset = 0;  // where the line being checked begins
    TRecordChecker checker(order, [&](const TProblem& problem) {
      ui_.ReportProblem(problem.Line, problem.Text);
      problems.Add(problem);
      if (spool) spool->Add(problem, lineOffset);
    });
    std::optional<TProgressWindow> progress(std::in_place, ui_);
    const std::filesystem::path source = PathFromBytes(sourcePath);
    if (!IsExistingFile(source)) {
      ui_.MessageBox(texts::kFilePrefix + ui_.ShownPath(sourcePath, miError) +
                         texts::kNotFoundSuffix,
                     texts::kErrorCaption, miError);
      return std::nullopt;
    }
    // The export is opened once, and held until the run ends: whatever
    // takes its name or its folder's meanwhile is not read.
    TExportFile exported(source);
    if (!exported.Found()) {
      ui_.MessageBox(texts::kFilePrefix + ui_.ShownPath(sourcePath, miError) +
                         texts::kNotARegularFileSuffix,
                     texts::kErrorCaption, miError);
      return std::nullopt;
    }
    const std::vector<std::string> names =
        target->OutputNames(exported.Name());
    std::optional<TOutputFolder> outputFolder;
    if (write) {
      outputFolder.emplace(
          exported, names, [this](const std::filesystem::path& path) {
            ui_.ReportIgnoredFile(BytesFromPath(path));
          });
      if (const auto refused = outputFolder->Refused()) {
        ui_.MessageBox(
            RefusalText(refused->Refusal,
                        ui_.ShownPath(BytesFromPath(refused->Path), miError)),
            texts::kErrorCaption, miError);
        return std::nullopt;
      }
    }

    ui_.SetProgressMax(CountLines(exported.File()));
    TExportReader reader(exported.File());
    if (write && ui_.KeepsProblemList()) {
      spool.emplace(sourcePath, order, reader);
    }
    // From here to the end of the block files are at stake: a request to
    // end the process waits until they are cleaned up.
    const TInterruptionGuard guard;
    std::optional<TOutputSet> outputs;
    if (write) outputs.emplace(*outputFolder);
    ui_.ShowProgress();

    // Of the header lines only the log's name goes into the headers.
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
    bool anyQso = false;  // a date in some order and a time
    while (!reader.AtEnd()) {
      ThrowIfInterrupted();
      ++lineNumber;
      if (reader.ReadLine(line, kRecordBytes)) continue;  // blank: no QSO
      lineOffset = reader.LineOffset();
      if (reader.HeldZeroBytes()) {
        checker.CheckZeroBytes(lineNumber);
      } else {
        ReadQso(line, order, today, carried, qso);
        anyQso |= qso.DateFits != 0 && qso.TimeValid;
        const TWritten& mapped = target->Map(qso);
        checker.Check(lineNumber, qso, mapped);
        if (mapped.Kept) {
          if (write) target->WriteQso(outputs->Files());
          ++written;
        }
      }
      ++records;
      ui_.SetProgressPosition(records);
      ui_.RepaintProgress();
    }
    progress.reset();

    // Something other than an export, chosen by mistake: nothing of it is
    // kept, and no earlier file is replaced by an empty one.
    if (!anyQso) {
      ui_.MessageBox(texts::kFilePrefix + ui_.ShownPath(sourcePath, miError) +
                         texts::kNotAnExportSuffix,
                     texts::kErrorCaption, miError);
      return std::nullopt;
    }
    if (problems.Count() > 0) {
      report = problems.Report(checker.LeftOut(), checker.DateOrderAdvice(),
                               checker.OnlyOtherOrder());
    }
    if (write) {
      target->WriteEnds(outputs->Files());
      summary = std::to_string(written);
      summary += texts::kSummaryMiddle;
      // The path as the user gave it, with the output's name.
      std::filesystem::path first = source;
      first.replace_filename(PathFromBytes(names.front()));
      summary += ui_.ShownPath(BytesFromPath(first), miInformation);
      summaryCaption = texts::kSummaryCaption;
      if (report.Count > 0) {
        // The export stays open while the user may look at its lines.
        if (spool) {
          spool->Finish(report);
          report.List = &*spool;
        }
        const TAnswer answer = ui_.AskBeforeReplacing(report);
        report.List = nullptr;
        switch (answer) {
          case anSave:
            break;
          case anCancel:
            return std::nullopt;
          case anUseOrder:
            return report.Order;
        }
      }
    }
    if (write) outputs->Place();
  } catch (const TInterrupted&) {
    return std::nullopt;  // cleaned up; the guard has ended the process
  } catch (const std::bad_alloc&) {
    ThrowIoError(kOutOfMemoryError, {});
  }
  if (write) ui_.MessageBox(summary, summaryCaption, miInformation);
  if (report.Count > 0) ui_.ReportProblemCount(report);
  return std::nullopt;
}

}  // namespace pelkonv

#include "conversion/run/conversion_run.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "conversion/checks/problem_report.h"
#include "conversion/checks/record_check.h"
#include "conversion/run/creation_time.h"
#include "conversion/export/export_reader.h"
#include "conversion/export/record_columns.h"
#include "conversion/qso/calendar.h"
#include "conversion/qso/date_survey.h"
#include "conversion/qso/qso_reader.h"
#include "conversion/targets/target.h"
#include "conversion/texts.h"
#include "pelkonv/paths.h"

namespace pelkonv {

namespace {

// The progress window of one conversion, closed however the run ends.
class TProgressWindow {
 public:
  explicit TProgressWindow(TUserInterface& ui) : ui_(ui) {
    ui_.CreateProgress();
  }
  ~TProgressWindow() { Close(); }
  TProgressWindow(const TProgressWindow&) = delete;
  TProgressWindow& operator=(const TProgressWindow&) = delete;

  void Close() {
    if (open_) ui_.CloseProgress();
    open_ = false;
  }

 private:
  TUserInterface& ui_;
  bool open_ = true;
};

}  // namespace

TRunEnd RunConversion(TRunPlace& place, TUserInterface& ui,
                      const std::string& sourcePath, TDateOrder order,
                      TTarget targetKind, const std::string& stationCall,
                      bool write) {
  TRunEnd end;
  TProgressWindow progress(ui);
  if (!place.OpenExport(ui, sourcePath)) return end;
  // The order chosen from the dates of the very file that is converted.
  // An export without a QSO is left to the conversion, which says so.
  if (ui.ChoosesDateOrder()) {
    const TDateSurvey survey = SurveyDates(place.Export());
    if (survey.Qsos > 0) {
      const std::optional<TDateOrder> chosen = ui.ChooseDateOrder(survey);
      if (!chosen) return end;
      order = *chosen;
    }
  }
  TProblemGatherer problems(order);
  const std::unique_ptr<TTargetWriter> target =
      MakeTargetWriter(targetKind, stationCall);
  // Every problem, for the question, when the user interface lists them.
  // The list is optional: a store that fails is dropped, and the question
  // says why.
  TProblemStore* store = nullptr;
  std::string noList;
  const auto dropList = [&](const std::runtime_error& failure) {
    store = nullptr;
    noList = texts::kNoListPrefix + std::string(failure.what()) + ".";
  };
  std::int64_t lineOffset = 0;  // where the line being checked begins
  TRecordChecker checker(order, [&](const TProblem& problem) {
    ui.ReportProblem(problem.Line, problem.Text);
    problems.Add(problem);
    if (!store) return;
    try {
      store->Add(problem, lineOffset);
    } catch (const std::runtime_error& failure) {
      dropList(failure);
    }
  });
  const std::vector<std::string> names =
      target->OutputNames(place.ExportName());
  if (write && !place.OpenOutputs(ui, names)) return end;

  ui.SetProgressMax(place.ProgressMax());
  TExportReader reader(place.Export());
  if (write && ui.KeepsProblemList()) {
    try {
      store = &place.KeepProblems(sourcePath, order, reader);
    } catch (const std::runtime_error& failure) {
      dropList(failure);
    }
  }
  const std::unique_ptr<TRunOutputs> outputs = place.StartOutputs(write);
  ui.ShowProgress();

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
  std::int64_t written = 0;
  bool anyQso = false;  // a date in some order and a time
  while (!reader.AtEnd()) {
    place.CheckInterruption();
    ++lineNumber;
    const TExportReader::TLine read =
        reader.ReadLineInPlace(line, kRecordBytes);
    // The progress follows the export's bytes.
    ui.SetProgressPosition(reader.Position());
    ui.RepaintProgress();
    if (read.Blank) continue;  // no QSO
    lineOffset = reader.LineOffset();
    if (reader.HeldZeroBytes()) {
      checker.CheckZeroBytes(lineNumber);
    } else {
      ReadQso(read.Text, order, today, carried, qso);
      anyQso |= qso.DateFits != 0 && qso.TimeValid;
      const TWritten& mapped = target->Map(qso);
      checker.Check(lineNumber, qso, mapped);
      if (mapped.Kept) {
        if (write) target->WriteQso(outputs->Files());
        ++written;
      }
    }
  }
  progress.Close();

  // Something other than an export, chosen by mistake: nothing of it is
  // kept, and no earlier file is replaced by an empty one.
  if (!anyQso) {
    ui.MessageBox(texts::kFilePrefix + ui.ShownPath(sourcePath, miError) +
                      texts::kNotAnExportSuffix,
                  texts::kErrorCaption, miError);
    return end;
  }
  TProblemReport report;
  if (problems.Count() > 0) {
    report = problems.Report(checker.LeftOut(), checker.DateOrderAdvice(),
                             checker.OnlyOtherOrder());
  }
  if (!write) {
    end.Report = std::move(report);
    return end;
  }
  target->WriteEnds(outputs->Files());
  // Made before the outputs replace anything: after that, nothing may
  // fail, not even an allocation.
  std::string summary = std::to_string(written);
  summary += texts::kSummaryMiddle;
  // The path as the user gave it, with the output's name.
  std::filesystem::path first = PathFromBytes(sourcePath);
  first.replace_filename(PathFromBytes(names.front()));
  summary += ui.ShownPath(BytesFromPath(first), miInformation);
  if (report.Count > 0) {
    // The export stays open while the user may look at its lines.
    if (store) {
      try {
        store->Finish(report);
        report.List = store;
      } catch (const std::runtime_error& failure) {
        dropList(failure);
      }
    }
    report.NoList = noList;
    const TAnswer answer = ui.AskBeforeReplacing(report);
    report.List = nullptr;
    switch (answer) {
      case anSave:
        break;
      case anCancel:
        return end;
      case anUseOrder:
        end.Again = report.Order;
        return end;
    }
  }
  outputs->Place();
  end.Summary = std::move(summary);
  end.Report = std::move(report);
  return end;
}

}  // namespace pelkonv

#include "pelkonv/log_converter.h"

#include <filesystem>
#include <new>
#include <optional>
#include <system_error>
#include <vector>

#include "conversion/targets/dx4win/adif_record.h"
#include "conversion/targets/adif/adi_writer.h"
#include "conversion/targets/dx4win/adif_writer.h"
#include "conversion/targets/adif/adx_writer.h"
#include "conversion/targets/adif/creation_time.h"
#include "conversion/durable/error_texts.h"
#include "conversion/export/export_reader.h"
#include "conversion/durable/file_system.h"
#include "conversion/durable/interruption.h"
#include "conversion/durable/io_error.h"
#include "conversion/export/line_count.h"
#include "conversion/durable/output_names.h"
#include "conversion/durable/output_set.h"
#include "conversion/checks/record_check.h"
#include "conversion/targets/dx4win/record_translation.h"
#include "conversion/targets/adif/standard_record.h"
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
                        TTarget target, bool write) {
  const bool standard = target == tgADIF;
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
      ui_.MessageBox(texts::kFilePrefix + ui_.ShownPath(sourcePath, miError) +
                         texts::kNotFoundSuffix,
                     texts::kErrorCaption, miError);
      return;
    }
    const std::filesystem::path adifPath = AdifPathFor(source);
    const std::string exportName = BytesFromPath(source.filename());
    // The outputs in the order they are placed: the ADIF file, the ADX
    // file of the standard target, the QSL-manager list.
    std::vector<std::string> names = {AdifNameFor(exportName)};
    if (standard) names.push_back(AdxNameFor(exportName));
    names.push_back(ManagerListName());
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
    // The outputs, by place: the ADIF file, the ADX file of the standard
    // target, the QSL-manager list.
    std::optional<TOutputSet> outputs;
    TOutputFile *adif = nullptr, *adx = nullptr, *list = nullptr;
    if (write) {
      outputs.emplace(*outputFolder);
      adif = &(*outputs)[0];
      if (standard) adx = &(*outputs)[1];
      list = &(*outputs)[names.size() - 1];
    }
    ui_.ShowProgress();

    // The export opens with six header lines: the program's name, the log's
    // name, then the column titles between blank lines and a rule. Only the
    // log's name (its first 11 bytes) goes into the ADIF header; the records
    // follow.
    std::string line;
    reader.ReadLine(line, 0);
    reader.ReadLine(line, kLogNameBytes);
    if (write && standard) {
      const std::string timestamp = AdifTimestamp(CreationTime());
      adif->Commit(
          WriteAdiHeader(adif->Reserve(kMaxAdiHeaderBytes), line, timestamp));
      adx->Commit(
          WriteAdxHeader(adx->Reserve(kMaxAdxHeaderBytes), line, timestamp));
    } else if (write) {
      adif->Commit(WriteAdifHeader(adif->Reserve(kMaxAdifHeaderBytes), line));
    }
    for (int i = 3; i <= kHeaderLines; ++i) reader.ReadLine(line, 0);

    std::int64_t lineNumber = kHeaderLines;
    std::int64_t records = 0;
    TCarriedFields carried;
    TAdifRecord record;
    TStandardRecord standardRecord;
    while (!reader.AtEnd()) {
      ThrowIfInterrupted();
      ++lineNumber;
      if (reader.ReadLine(line, kRecordBytes)) continue;  // blank: no QSO
      TranslateRecord(line, order, carried, record);
      if (standard) TranslateStandard(line, record, standardRecord);
      checker->Check(lineNumber, line, record,
                     standard ? &standardRecord : nullptr);
      if (write) {
        if (record.HasManagerLine) {
          list->Commit(
              WriteManagerLine(list->Reserve(kMaxManagerLineBytes), record));
        }
        if (standard) {
          adif->Commit(WriteAdiRecord(adif->Reserve(kMaxAdiRecordBytes),
                                      standardRecord));
          adx->Commit(WriteAdxRecord(adx->Reserve(kMaxAdxRecordBytes),
                                     standardRecord));
        } else {
          adif->Commit(
              WriteAdifRecord(adif->Reserve(kMaxAdifRecordBytes), record));
        }
      }
      ++records;
      ui_.SetProgressPosition(records);
      ui_.RepaintProgress();
    }

    reader.Close();
    advice = checker->DateOrderAdvice();
    if (write) {
      if (standard) adx->Commit(WriteAdxEnd(adx->Reserve(kMaxAdxEndBytes)));
      summary = std::to_string(records);
      summary += texts::kSummaryMiddle;
      summary += ui_.ShownPath(BytesFromPath(adifPath), miInformation);
      summaryCaption = texts::kSummaryCaption;
      outputs->Place();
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

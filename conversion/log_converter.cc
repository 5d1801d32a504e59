#include "pelkonv/log_converter.h"

#include <filesystem>
#include <system_error>

#include "conversion/adif_record.h"
#include "conversion/adif_writer.h"
#include "conversion/export_reader.h"
#include "conversion/file_system.h"
#include "conversion/line_count.h"
#include "conversion/output_file.h"
#include "conversion/output_names.h"
#include "conversion/record_translation.h"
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
  if (sourcePath.empty()) {
    ui_.MessageBox(texts::kNoSource, texts::kErrorCaption, miError);
    return;
  }
  std::int64_t records = 0;
  std::filesystem::path adifPath;
  {
    const TProgressWindow progress(ui_);
    const std::filesystem::path source = PathFromBytes(sourcePath);
    if (!IsExistingFile(source)) {
      ui_.MessageBox(texts::kFilePrefix + sourcePath + texts::kNotFoundSuffix,
                     texts::kErrorCaption, miError);
      return;
    }
    adifPath = AdifPathFor(source);
    const std::filesystem::path listPath = ManagerListPathFor(source);
    for (const std::filesystem::path& output : {adifPath, listPath}) {
      if (IsSameFile(output, source)) {
        ui_.MessageBox(
            texts::kOutputPrefix + BytesFromPath(output) +
                texts::kSameFileSuffix,
            texts::kErrorCaption, miError);
        return;
      }
    }

    ui_.SetProgressMax(CountLines(source));
    TExportReader reader(source);
    TOutputFile adif(adifPath);
    TOutputFile list(listPath);
    ui_.ShowProgress();

    // The export opens with six header lines: the program's name, the log's
    // name, then the column titles between blank lines and a rule. Only the
    // log's name (its first 11 bytes) goes into the ADIF header; the records
    // follow.
    std::string line;
    reader.ReadLine(line, 0);
    reader.ReadLine(line, kLogNameBytes);
    adif.Commit(WriteAdifHeader(adif.Reserve(kMaxAdifHeaderBytes), line));
    for (int i = 3; i <= kHeaderLines; ++i) reader.ReadLine(line, 0);

    TCarriedFields carried;
    TAdifRecord record;
    while (!reader.AtEnd()) {
      if (reader.ReadLine(line, kRecordBytes)) continue;  // blank: no QSO
      TranslateRecord(line, order, carried, record);
      if (record.HasManagerLine) {
        list.Commit(WriteManagerLine(list.Reserve(kMaxManagerLineBytes),
                                     record));
      }
      adif.Commit(WriteAdifRecord(adif.Reserve(kMaxAdifRecordBytes), record));
      ++records;
      ui_.SetProgressPosition(records);
      ui_.RepaintProgress();
    }

    reader.Close();
    adif.Finish();
    list.Finish();
    ReplaceTargets({&adif, &list});
  }
  std::string summary = std::to_string(records);
  summary += texts::kSummaryMiddle;
  summary += BytesFromPath(adifPath);
  ui_.MessageBox(summary, texts::kSummaryCaption, miInformation);
}

}  // namespace pelkonv

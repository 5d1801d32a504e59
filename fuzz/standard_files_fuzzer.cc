// Converts a fuzzed export to standard ADIF in a temporary folder and checks
// the files as a validating reader would take them: the ADI holds only
// bytes 32 to 126 and CR LF, its header ends with <EOH>, and every field
// announces exactly the bytes of its value; the ADX is well-formed XML with
// the same records and the same ASCII fields; both hold as many QSOs as the
// summary counts, and those with the QSOs left out make every record line.
// An export that holds no QSO is refused and leaves nothing.
//
// Input: the first byte picks the date order and whether a station's call
// is given; the rest is the export.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "pelkonv/log_converter.h"
#include "tests/support/adif_check.h"
#include "tests/support/adx_check.h"
#include "tests/support/quiet_ui.h"

namespace {

namespace fs = std::filesystem;

// Keeps the summary and the number of QSOs left out, and whether the
// export was refused as one without QSOs.
class TCountingUi : public TQuietUi {
 public:
  std::string Summary;
  std::int64_t LeftOut = 0;
  bool Refused = false;

  void MessageBox(const std::string& text, const std::string&,
                  pelkonv::TMessageIcon icon) override {
    if (icon == pelkonv::miError &&
        text.find("nie zawiera żadnego QSO") != std::string::npos) {
      Refused = true;
      return;
    }
    if (icon != pelkonv::miInformation) Fail("a message: " + text);
    Summary = text;
  }
  void ReportProblemCount(const pelkonv::TProblemReport& report) override {
    LeftOut = report.LeftOut;
  }
};

// The ADI's records, checked field by field: "<NAME:length>" in upper case
// and the value, each followed by a space, every record ending with
// "<EOR>\r\n".
std::vector<TAdifFields> CheckAdi(std::string_view adi) {
  for (const char c : adi) {
    if ((c < 0x20 || c > 0x7E) && c != '\r' && c != '\n') {
      Fail("a byte outside ASCII in the ADI");
    }
  }
  const std::size_t header = adi.find("<EOH>\r\n");
  if (header == std::string_view::npos) Fail("no <EOH> in the ADI");
  std::size_t at = header + 7;
  while (at < adi.size()) {
    if (adi.substr(at, 7) == "<EOR>\r\n") {
      at += 7;
      continue;
    }
    const std::size_t colon = adi.find(':', at);
    const std::size_t close = adi.find('>', at);
    if (adi[at] != '<' || colon == std::string_view::npos || close < colon) {
      Fail("no field at byte " + std::to_string(at));
    }
    for (std::size_t i = at + 1; i < colon; ++i) {
      if ((adi[i] < 'A' || adi[i] > 'Z') && adi[i] != '_') {
        Fail("a field name that is not ADIF's");
      }
    }
    std::size_t length = 0;
    for (std::size_t i = colon + 1; i < close; ++i) {
      if (adi[i] < '0' || adi[i] > '9') Fail("a length that is no number");
      length = length * 10 + static_cast<std::size_t>(adi[i] - '0');
    }
    at = close + 1 + length;
    if (length == 0 || at >= adi.size() || adi[at] != ' ') {
      Fail("a value whose length is not the one announced");
    }
    ++at;
  }
  return ReadAdifRecords(adi);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  using namespace pelkonv;  // NOLINT(google-build-using-namespace)
  const TDateOrder orders[] = {dfDDMMRR, dfMMDDRR, dfRRMMDD};
  const fs::path source = EmptyFolder() / "eksport.txt";
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::ofstream(source, std::ios::binary) << bytes;

  TCountingUi ui;
  TLogConverter converter(ui);
  try {
    converter.Convert(source.string(), orders[data[0] % 3], tgADIF,
                      data[0] & 4 ? "SP9PKZ/P" : "");
  } catch (const std::exception& failure) {
    Fail(std::string("conversion failed: ") + failure.what());
  }
  const bool holdsQsos = SurveyDates(source.string()).Qsos > 0;
  if (ui.Refused) {
    if (holdsQsos) Fail("an export with QSOs refused");
    if (std::distance(fs::directory_iterator(source.parent_path()),
                      fs::directory_iterator()) != 1) {
      Fail("a refused export left files behind");
    }
    return 0;
  }
  if (!holdsQsos) Fail("an export without QSOs converted");

  const std::vector<TAdifFields> adi =
      CheckAdi(ReadFile(source.parent_path() / "eksport.adi"));
  const TAdxCheck adx = CheckAdx(ReadFile(source.parent_path() / "eksport.adx"));
  if (!adx.Ok) Fail("ADX that is no XML: " + adx.Error);
  if (adx.Records.size() != adi.size()) Fail("ADI and ADX differ in QSOs");
  for (std::size_t i = 0; i < adi.size(); ++i) {
    TAdifFields ascii = adx.Records[i];
    std::erase_if(ascii, [](const auto& field) {
      return field.first.ends_with("_intl");
    });
    if (ascii != adi[i]) Fail("ADI and ADX differ in QSO " + std::to_string(i));
  }
  const std::string written = std::to_string(adi.size()) + " QSO(s)";
  if (ui.Summary.rfind(written, 0) != 0) {
    Fail("the summary does not count the QSOs: " + ui.Summary);
  }
  if (adi.size() + static_cast<std::size_t>(ui.LeftOut) !=
      CountRecordLines(bytes)) {
    Fail("QSOs written and left out are not the record lines");
  }
  return 0;
}

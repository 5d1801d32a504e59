// Reads fuzzed record lines into QSOs, maps each for both targets and checks
// it as a conversion does, then that: the DX4WIN record reads back as
// exactly one record of honest elements; the standard one, when the QSO is
// kept, is ASCII alone in the ADI and holds no control byte in the ADX; and
// the checks say that a QSO was left out exactly when it was.
//
// Input: the first byte picks the date order, the rest are record lines
// separated by LF, read in turn so that values carry between them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/checks/record_check.h"
#include "conversion/qso/qso_reader.h"
#include "conversion/targets/adif/adi_writer.h"
#include "conversion/targets/adif/adx_writer.h"
#include "conversion/targets/adif/standard_record.h"
#include "conversion/targets/dx4win/adif_writer.h"
#include "conversion/targets/dx4win/record_translation.h"
#include "fuzz/fuzz_support.h"
#include "tests/support/adif_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  using namespace pelkonv;  // NOLINT(google-build-using-namespace)
  const TDateOrder orders[] = {dfDDMMRR, dfMMDDRR, dfRRMMDD};
  const TDateOrder order = orders[data[0] % 3];
  std::string_view lines(reinterpret_cast<const char*>(data) + 1, size - 1);

  char buffer[kMaxAdifHeaderBytes + kMaxAdifRecordBytes];
  char* const records = WriteAdifHeader(buffer, "");
  TQsoCarried carried;
  TDx4winCarried dx4winCarried;
  TStandardCarried standardCarried;
  TQso qso;
  TAdifRecord record;
  TStandardRecord standard;
  TWritten dx4winWritten, standardWritten;
  bool leftOut = false;
  TRecordChecker dx4winChecker(order, [](const TProblem& problem) {
    if (problem.LeftOut) Fail("the DX4WIN file left a QSO out");
  });
  TRecordChecker standardChecker(order, [&](const TProblem& problem) {
    leftOut |= problem.LeftOut;
  });
  char adi[kMaxAdiRecordBytes];
  char adx[kMaxAdxRecordBytes];
  for (std::int64_t line = 7; !lines.empty(); ++line) {
    const std::size_t lineEnd = std::min(lines.find('\n'), lines.size());
    const std::string_view text = lines.substr(0, lineEnd);
    lines.remove_prefix(std::min(lineEnd + 1, lines.size()));
    ReadQso(text, order, "20261215", carried, qso);

    MapDx4winRecord(qso, dx4winCarried, record, dx4winWritten);
    dx4winChecker.Check(line, qso, dx4winWritten);
    const char* const end = WriteAdifRecord(records, record);
    const TAdifCheck check = CheckAdif(
        std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    if (!check.Ok || check.Records != 1) Fail("unreadable DX4WIN record");

    MapStandardRecord(qso, standardCarried, standard, standardWritten);
    leftOut = false;
    standardChecker.Check(line, qso, standardWritten);
    if (leftOut == standardWritten.Kept) {
      Fail("the checks disagree with the standard target on a QSO left out");
    }
    if (!standardWritten.Kept) continue;
    const std::string_view adiRecord(
        adi, static_cast<std::size_t>(WriteAdiRecord(adi, standard) - adi));
    const std::string_view adxRecord(
        adx, static_cast<std::size_t>(WriteAdxRecord(adx, standard) - adx));
    for (std::size_t i = 0; i + 2 < adiRecord.size(); ++i) {
      if (adiRecord[i] < 0x20 || adiRecord[i] > 0x7E) {
        Fail("byte outside ASCII in the ADI record");
      }
    }
    for (const char c : adxRecord) {
      if (static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n') {
        Fail("control byte in the ADX record");
      }
    }
  }
  return 0;
}

// Translates fuzzed record lines and checks that the ADIF lines written for
// each of them read back as exactly one record of honest elements, and that
// the standard target's ADI record is ASCII alone and its ADX record holds
// no control byte.
//
// Input: the first byte picks the date order, the rest are record lines
// separated by LF, translated in turn so that values carry between them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "conversion/targets/adif/adi_writer.h"
#include "conversion/targets/dx4win/adif_writer.h"
#include "conversion/targets/adif/adx_writer.h"
#include "conversion/targets/dx4win/record_translation.h"
#include "conversion/targets/adif/standard_record.h"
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
  TCarriedFields carried;
  TAdifRecord record;
  TStandardRecord standard;
  char adi[kMaxAdiRecordBytes];
  char adx[kMaxAdxRecordBytes];
  while (!lines.empty()) {
    const std::size_t lineEnd = std::min(lines.find('\n'), lines.size());
    const std::string_view line = lines.substr(0, lineEnd);
    const std::size_t next = std::min(lineEnd + 1, lines.size());
    TranslateRecord(line, order, carried, record);

    const char* const end = WriteAdifRecord(records, record);
    const TAdifCheck check = CheckAdif(
        std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    if (!check.Ok || check.Records != 1) {
      std::fprintf(stderr, "unreadable record: %s\n", check.Error.c_str());
      std::abort();
    }

    TranslateStandard(line, record, standard);
    const std::string_view adiRecord(
        adi, static_cast<std::size_t>(WriteAdiRecord(adi, standard) - adi));
    const std::string_view adxRecord(
        adx, static_cast<std::size_t>(WriteAdxRecord(adx, standard) - adx));
    for (std::size_t i = 0; i + 2 < adiRecord.size(); ++i) {
      if (adiRecord[i] < 0x20 || adiRecord[i] > 0x7E) {
        std::fprintf(stderr, "byte outside ASCII in the ADI record\n");
        std::abort();
      }
    }
    for (const char c : adxRecord) {
      if (static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n') {
        std::fprintf(stderr, "control byte in the ADX record\n");
        std::abort();
      }
    }
    lines.remove_prefix(next);
  }
  return 0;
}

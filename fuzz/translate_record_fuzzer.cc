// Translates fuzzed record lines and checks that the ADIF lines written for
// each of them read back as exactly one record of honest elements.
//
// Input: the first byte picks the date order, the rest are record lines
// separated by LF, translated in turn so that values carry between them.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

#include "conversion/adif_writer.h"
#include "conversion/record_translation.h"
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
  while (!lines.empty()) {
    const std::size_t lineEnd = std::min(lines.find('\n'), lines.size());
    TranslateRecord(lines.substr(0, lineEnd), order, carried, record);
    lines.remove_prefix(std::min(lineEnd + 1, lines.size()));

    const char* const end = WriteAdifRecord(records, record);
    const TAdifCheck check = CheckAdif(
        std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
    if (!check.Ok || check.Records != 1) {
      std::fprintf(stderr, "unreadable record: %s\n", check.Error.c_str());
      std::abort();
    }
  }
  return 0;
}

// Converts a fuzzed export in a temporary folder and checks what must always
// hold: the conversion succeeds (or, for an export without QSOs, is refused
// and leaves nothing), the ADIF file reads back with honest
// elements and one record for every non-blank record line, the export is
// untouched and no temporary file is left behind.
//
// Input: the first byte picks the export's name (some names are those of
// the outputs) and the date order; the rest is the export.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "pelkonv/log_converter.h"
#include "tests/support/adif_check.h"
#include "tests/support/quiet_ui.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  if (size == 0) return 0;
  const char* const names[] = {"eksport.txt", "eksport", "x.adi",
                               "qsl_manager.txt"};
  using namespace pelkonv;  // NOLINT(google-build-using-namespace)
  const TDateOrder orders[] = {dfDDMMRR, dfMMDDRR, dfRRMMDD};
  const fs::path source = EmptyFolder() / names[data[0] % 4];
  const TDateOrder order = orders[(data[0] / 4) % 3];
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

  std::ofstream(source, std::ios::binary) << bytes;

  TQuietUi ui;
  TLogConverter converter(ui);
  try {
    converter.Convert(source.string(), order);
  } catch (const std::exception& failure) {
    Fail(std::string("conversion failed: ") + failure.what());
  }

  if (ReadFile(source) != bytes) Fail("the export changed");
  if (ui.Messages != 1) Fail("not exactly one message");
  int files = 0;
  for (const auto& entry : fs::directory_iterator(source.parent_path())) {
    (void)entry;
    ++files;
  }
  const fs::path adif = fs::path(source).replace_extension(".adi");
  if (adif == source || source.filename() == "qsl_manager.txt") {
    if (ui.Icon != miError || files != 1) Fail("an output replaced the export");
    return 0;
  }
  if (SurveyDates(source.string()).Qsos == 0) {
    if (ui.Icon != miError || files != 1) Fail("no QSO, yet not refused");
    return 0;
  }
  if (ui.Icon != miInformation || files != 3) Fail("no clean success");
  const TAdifCheck check = CheckAdif(ReadFile(adif));
  if (!check.Ok) Fail("unreadable ADIF: " + check.Error);
  const std::size_t expected = CountRecordLines(bytes);
  if (check.Records != expected) {
    Fail(std::to_string(check.Records) + " records for " +
         std::to_string(expected) + " record lines");
  }
  if (ui.Text.rfind(std::to_string(expected) + " QSO(s)", 0) != 0) {
    Fail("summary does not count the records: " + ui.Text);
  }
  return 0;
}

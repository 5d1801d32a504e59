// On generated exports full of awkward records, converted for real to each
// target: for every record, what the checks say was written is what the
// files hold, and where they say nothing, the files hold the export's own
// value as the README describes it.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "conversion/export/band_plan.h"
#include "conversion/text/transliteration.h"
#include "pelkonv/log_converter.h"
#include "tests/support/adif_check.h"
#include "tests/support/adx_check.h"
#include "tests/support/export_lines.h"
#include "tests/support/quiet_ui.h"
#include "tests/support/temp_folder.h"

namespace pelkonv {

namespace {

// A linear congruential generator, written out so that a seed gives the same export wherever the
// test runs. The arithmetic is unsigned and wraps modulo 2^32 by definition.
class TRandom {
 public:
  explicit TRandom(std::uint32_t seed) : state_(seed) {}
  std::uint32_t Next() {
    state_ = state_ * 1103515245u + 12345u;
    // The low bits of such a generator repeat after few steps, the lowest one after two, so the
    // bottom eight are dropped before callers take a remainder.
    return state_ >> 8;
  }
  // N comes from the array's own type, so the index stays inside the table whatever its length. An
  // entry listed twice is drawn twice as often.
  template <std::size_t N>
  const char* Pick(const char* const (&texts)[N]) {
    return texts[Next() % N];
  }

 private:
  std::uint32_t state_;
};

// An export of mostly good records with awkward values in every column, a
// few lines cut short, holding zero bytes or blank.
std::string AwkwardExport(std::uint32_t seed, int records) {
  // Dates are DD-MM-YY. Beside good ones stand days that do not exist (31 April, 29 February
  // 2005), a letter among the digits and a blank date. The years 49 and 51 lie on either side of
  // the century split that the standard test expects.
  static const char* const kDates[] = {
      "12-03-05", "01-01-99", "29-02-04", "31-12-25", "15-06-51", "07-07-10",
      "31-04-05", "29-02-05", "0a-03-05", "01-01-49", "  -  -  "};
  static const char* const kTimes[] = {"1234", " 905", "2359", "0000", "1805",
                                       "2400", "  59", "abcd", "959", " 960"};
  // The blank frequency is listed twice, so that QSOs that have to take the band of the one before
  // come up often.
  static const char* const kFrequencies[] = {
      "14.195", "7.012",  "3.795", "144.300", "1296.2", "28.5",  "",
      "",       "11.000", "27.555", "14,195", "abc",     "7 . 0 5", "14."};
  // The last call ends in \x41, the letter A: a plain A would be read as a further digit of \xA3.
  static const char* const kCalls[] = {
      "SP5ABC",  "DL1AA", "dl1aa",   "SP9/OK1X", "G4ABC", "JA1XYZ",
      "",        "SP5-AB", "SPABC",  "1234",     "  SP5ABC", "SP5\xA3\x41"};
  static const char* const kModes[] = {"S", "C", "R", "F", "O", "P", "K",
                                       "M", "A", "X", "T", " ", "Z", "s"};
  static const char* const kNames[] = {"Jan",       " Jose",      "",
                                       "Micha\xB3", "\xABJan\xBB", "Jan\x81",
                                       "K\xF6ln"};
  static const char* const kQths[] = {"Warszawa", " Berlin", "",
                                      "V.DJ9ZB",  "Gda\xF1sk", "Hel 54\xB0N"};
  static const char* const kLocators[] = {"KO02MD", "JO62",  "KN",  "",
                                          "KO02M",  "  JO62", "ko02md",
                                          "SO02",   " KO0"};
  static const char* const kSent[] = {"Y", "N", "B", "D", "P", "I", " ",
                                      "X", "Q"};
  TRandom random(seed);
  std::string bytes = ExportHeader();
  for (int i = 0; i < records; ++i) {
    // Out of 100 values, 0 gives a line with zero bytes, 1 a blank line and 2 to 5 a line cut
    // short; the rest stay whole.
    const std::uint32_t odd = random.Next() % 100;
    if (odd == 0) {
      // The zero bytes come from a counted string, since a literal converted to std::string would
      // end at the first of them.
      bytes += "12-03-05 1234 " + std::string(3, '\0') + "SP5ABC\r\n";
      continue;
    }
    if (odd == 1) {
      bytes += " \t \r\n";
      continue;
    }
    // Initializers in braces are evaluated from left to right, so the draws keep a fixed order and
    // a failing seed can be run again with the same export.
    TExportRecord record{.Date = random.Pick(kDates),
                         .Time = random.Pick(kTimes),
                         .Frequency = random.Pick(kFrequencies),
                         .Call = random.Pick(kCalls),
                         .Mode = random.Pick(kModes),
                         .Name = random.Pick(kNames),
                         .Qth = random.Pick(kQths),
                         .Locator = random.Pick(kLocators),
                         .QslRcvd = random.Next() % 2 ? "+" : " ",
                         .QslSent = random.Pick(kSent)};
    std::string line = record.Line();
    // The new length is 20 to 83, so the date and time in columns 1 to 13 always survive, and the
    // cut falls in the frequency or a later column. The tests rely on this when they index into
    // date and time.
    if (odd < 6) line.resize(20 + random.Next() % 64);
    bytes += line + "\r\n";
  }
  return bytes;
}

// Keeps a run's problems by line.
class TProblemsUi : public TQuietUi {
 public:
  std::map<std::int64_t, std::vector<std::string>> Problems;

  void ReportProblem(std::int64_t line, const std::string& text) override {
    Problems[line].push_back(text);
  }
};

// Columns count from 1 and both ends are included: 17 to 24 is substr(16, 8). A line that ends
// before the first column gives an empty view instead of an exception, and one that ends inside
// gives what is there. The view points into line, which must outlive it.
std::string_view Cut(std::string_view line, std::size_t first,
                     std::size_t last) {
  if (first > line.size()) return {};
  return line.substr(first - 1, last - first + 1);
}

// Takes off blanks only; tabs and other bytes stay. The result is a view of the same text.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Uses the converter's own WriteAscii, so a comparison with it shows that a field went through the
// transliteration, not that the transliteration is right.
std::string Ascii(std::string_view text) {
  std::string ascii(text.size() * kMaxAsciiForm, '\0');
  ascii.resize(static_cast<std::size_t>(WriteAscii(ascii.data(), text) -
                                        ascii.data()));
  return ascii;
}

// What the problems of a line say, and the value said to be written.
struct TSaid {
  // Not owned: it points at a line's entry in the fixture's problems_. Entries of a std::map stay
  // where they are when others are added, so later lookups do not invalidate it.
  const std::vector<std::string>* Problems;
  bool Says(std::string_view text) const {
    for (const std::string& problem : *Problems) {
      if (problem.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The value between what and " z poprzedniego QSO", if a problem says it.
  std::optional<std::string> Taken(std::string_view what) const {
    for (const std::string& problem : *Problems) {
      const std::size_t at = problem.find(what);
      if (at == std::string::npos) continue;
      const std::size_t begin = at + what.size();
      // From "zapisano emisję CW z poprzedniego QSO" this takes "CW". Without that ending, find
      // gives npos, the count becomes huge and substr returns all the text after what.
      return problem.substr(begin,
                            problem.find(" z poprzedniego QSO") - begin);
    }
    return std::nullopt;
  }
};

std::optional<std::string> Field(const TAdifFields& fields,
                                 const std::string& name) {
  // A field that is missing gives nullopt, one present but empty gives "", so the tests can demand
  // that a field was not written at all.
  const auto found = fields.find(name);
  if (found == fields.end()) return std::nullopt;
  return found->second;
}

// The band of a frequency column, or none.
std::optional<std::string> OwnBand(std::string_view columns) {
  // None covers two cases: columns that are no number, and a frequency outside the bands. Callers
  // that treat a blank column differently have to check for it themselves.
  const auto mhz = ParseMhz(columns);
  if (!mhz) return std::nullopt;
  const TBand* band = BandOfFrequency(*mhz);
  if (band == nullptr) return std::nullopt;
  return std::string(band->Name);
}

struct TStandardMode {
  char Letter;
  const char* Mode;
  const char* Submode;
};
// Only K and A carry a submode; an empty one means that none is expected in the file. Letters not
// listed, such as Z, s or a blank, match nothing, and the mode of the QSO before then stays in
// force.
constexpr TStandardMode kStandardModes[] = {
    {'S', "SSB", ""}, {'C', "CW", ""},  {'R', "RTTY", ""}, {'F', "FM", ""},
    {'O', "PAC", ""}, {'P', "PKT", ""}, {'K', "PSK", "PSK31"},
    {'M', "AM", ""},  {'A', "TOR", "AMTORFEC"},            {'X', "FAX", ""},
    {'T', "SSTV", ""}};

// Both tests go the same way: SetUp writes a generated export and splits it into lines, Convert
// runs the real converter on it, and QsoLines picks the lines to compare with the records read
// back. The result of Convert must be stored in problems_ before QsoLines is called, because that
// checks the reports too.
class WrittenProperty : public testing::TestWithParam<std::uint32_t> {
 protected:
  void SetUp() override {
    ::setenv("SOURCE_DATE_EPOCH", "1765800000", 1);  // 2025-12-15
    bytes_ = AwkwardExport(GetParam(), 3000);
    WriteFile(folder_ / "eksport.txt", bytes_);
    std::size_t at = 0;
    for (std::size_t end; (end = bytes_.find("\r\n", at)) != std::string::npos;
         at = end + 2) {
      lines_.push_back(bytes_.substr(at, end - at));
    }
  }

  // Converts to target; gives the problems by line.
  TProblemsUi Convert(TTarget target) {
    TProblemsUi ui;
    TLogConverter converter(ui);
    converter.Convert((folder_ / "eksport.txt").string(), dfDDMMRR, target);
    return ui;
  }

  // The record lines (from line 7) that are QSOs, by line number.
  std::vector<std::pair<std::int64_t, std::string>> QsoLines() {
    std::vector<std::pair<std::int64_t, std::string>> qsos;
    for (std::size_t i = 6; i < lines_.size(); ++i) {
      const std::string& line = lines_[i];
      const std::int64_t number = static_cast<std::int64_t>(i) + 1;
      if (line.find('\0') != std::string::npos) {
        // A line with a zero byte must have this one problem and no other. EXPECT is used because
        // ASSERT cannot return from a function that gives a value.
        EXPECT_EQ(problems_[number],
                  std::vector<std::string>{"wiersz zawiera bajt 0x00, więc "
                                           "nie jest QSO; nie został "
                                           "zapisany"});
        continue;
      }
      // Lines of blanks and tabs are no QSOs and are passed over without a look at their problems.
      if (line.find_first_not_of(" \t") == std::string::npos) continue;
      qsos.emplace_back(number, line.substr(0, 84));
    }
    return qsos;
  }

  TTempFolder folder_;
  std::string bytes_;
  std::vector<std::string> lines_;
  std::map<std::int64_t, std::vector<std::string>> problems_;
};

TEST_P(WrittenProperty, StandardFilesHoldWhatTheChecksSay) {
  problems_ = Convert(tgADIF).Problems;
  const std::vector<TAdifFields> adi =
      ReadAdifRecords(ReadFile(folder_ / "eksport.adi"));
  const TAdxCheck adx = CheckAdx(ReadFile(folder_ / "eksport.adx"));
  ASSERT_TRUE(adx.Ok) << adx.Error;
  // With equal counts, one index serves both files.
  ASSERT_EQ(adx.Records.size(), adi.size());

  // Index of the next record in the files. It moves on only for QSOs that were written, so it
  // falls behind the export's lines with each refused one.
  std::size_t next = 0;
  std::optional<std::string> bandBefore;  // of the QSO before
  std::string modeBefore, submodeBefore;
  for (const auto& [number, line] : QsoLines()) {
    SCOPED_TRACE(testing::Message() << "line " << number << " "
                                    << testing::PrintToString(line));
    const TSaid said{&problems_[number]};
    const std::string_view frequency = Cut(line, 17, 24);
    std::optional<std::string> band = OwnBand(frequency);
    // Only a blank column takes the band of the QSO before. One that is filled but gives no band
    // passes "none" on: after 14.195, blank, abc, blank, the second blank has no band.
    if (Trim(frequency).empty()) band = bandBefore;
    bandBefore = band;
    const std::string_view letter = Cut(line, 38, 38);
    for (const TStandardMode& mode : kStandardModes) {
      // A line cut before column 38 gives an empty letter, which equals no entry and so keeps the
      // mode before.
      if (letter == std::string_view(&mode.Letter, 1)) {
        modeBefore = mode.Mode;
        submodeBefore = mode.Submode;
      }
    }
    // Skips refused QSOs only after band and mode were noted: a QSO that was not written still
    // hands both on to the next one.
    if (said.Says("QSO nie został zapisany: ")) continue;
    ASSERT_LT(next, adi.size());
    const TAdifFields& record = adi[next];
    EXPECT_EQ(adx.Records[next].at("call"), record.at("call"));
    ++next;

    EXPECT_EQ(Field(record, "call"), std::string(Trim(Cut(line, 26, 36))));
    const std::string_view date = Cut(line, 1, 8);
    // Two digits compare as text in the order of their numbers: above "50" is 19xx, the rest 20xx.
    // So 12-03-05 becomes 20050312, 15-06-51 becomes 19510615 and 01-01-49 becomes 20490101.
    EXPECT_EQ(Field(record, "qso_date"),
              std::string(date.substr(6, 2) > "50" ? "19" : "20") +
                  std::string(date.substr(6, 2)) +
                  std::string(date.substr(3, 2)) +
                  std::string(date.substr(0, 2)));
    std::string time(Cut(line, 10, 13));
    if (time[0] == ' ') time[0] = '0';
    EXPECT_EQ(Field(record, "time_on"), time);

    if (said.Says("nie zapisano pasma")) {
      EXPECT_EQ(Field(record, "band"), std::nullopt);
    } else {
      EXPECT_EQ(Field(record, "band"), band);
    }
    std::string digits;
    // Blanks inside the number go as well: "7 . 0 5" is expected as "7.05".
    for (const char c : frequency) {
      if (c != ' ') digits += c;
    }
    EXPECT_EQ(Field(record, "freq"),
              digits.empty() ? std::nullopt : std::optional(digits));

    if (const auto taken = said.Taken("zapisano emisję ")) {
      // The problem names mode and submode together, as in "PSK (PSK31)", so the two fields are
      // joined the same way before comparing.
      const std::string written =
          record.at("mode") +
          (record.count("submode") ? " (" + record.at("submode") + ")" : "");
      EXPECT_EQ(written, *taken);
    }
    EXPECT_EQ(Field(record, "mode"), modeBefore);
    EXPECT_EQ(Field(record, "submode").value_or(""), submodeBefore);

    const std::string_view locator = Trim(Cut(line, 75, 80));
    if (said.Says("nie zapisano lokatora") || locator.empty()) {
      EXPECT_EQ(Field(record, "gridsquare"), std::nullopt);
    } else {
      EXPECT_EQ(Field(record, "gridsquare"), std::string(locator));
    }

    const std::string_view name = Trim(Cut(line, 48, 57));
    EXPECT_EQ(Field(record, "name"),
              name.empty() ? std::nullopt : std::optional(Ascii(name)));
    // Checked in both directions: "Jan\x81" must be reported, while "Micha\xB3" must not, since ł
    // has an ASCII form.
    EXPECT_EQ(said.Says("w polu NAME"),
              FindByteWithoutAscii(name) != std::string_view::npos);
    if (const auto taken = said.Taken("zapisano stan wysłania QSL ")) {
      EXPECT_EQ(Field(record, "qsl_sent"), *taken);
    }
  }
  // All records must be used up; one left over would belong to no QSO of the export.
  EXPECT_EQ(next, adi.size());
}

TEST_P(WrittenProperty, Dx4winFileHoldsWhatTheChecksSay) {
  problems_ = Convert(tgDX4WIN).Problems;
  const std::vector<TAdifFields> adif =
      ReadAdifRecords(ReadFile(folder_ / "eksport.adi"));
  const std::vector<std::pair<std::int64_t, std::string>> qsos = QsoLines();
  // This target refuses no QSO, so record i belongs to QSO i and no separate index is needed.
  ASSERT_EQ(adif.size(), qsos.size());

  std::optional<std::string> bandBefore;  // as the record before wrote it
  for (std::size_t i = 0; i < qsos.size(); ++i) {
    const auto& [number, line] = qsos[i];
    SCOPED_TRACE(testing::Message() << "line " << number << " "
                                    << testing::PrintToString(line));
    const TSaid said{&problems_[number]};
    const TAdifFields& record = adif[i];
    EXPECT_FALSE(said.Says("QSO nie został zapisany"));

    std::optional<std::string> band = OwnBand(Cut(line, 17, 24));
    if (const auto taken = said.Taken("zapisano pasmo ")) {
      // The band before may stand in only where the record's own frequency gives none.
      EXPECT_FALSE(band.has_value());
      band = *taken;
    } else if (said.Says("nie zapisano pasma")) {
      band = std::nullopt;
    } else if (!band) {
      band = bandBefore;  // blank: the record before's
    }
    EXPECT_EQ(Field(record, "band"), band);
    // Notes the band as written, including one that was taken over or left out, so a following
    // blank frequency is held to what the file really has.
    bandBefore = band;

    if (const auto taken = said.Taken("zapisano emisję ")) {
      EXPECT_EQ(Field(record, "mode"), *taken);
    }
    if (said.Says("nie zapisano emisji")) {
      EXPECT_EQ(Field(record, "mode"), std::nullopt);
    }

    const std::string_view locator = Cut(line, 75, 80);
    if (said.Says("nie zapisano lokatora")) {
      EXPECT_EQ(Field(record, "gridsquare"), std::nullopt);
    } else if (!Trim(locator).empty()) {
      // Compared with its blanks, unlike in the standard files: the six columns are expected just
      // as they stand in the export.
      EXPECT_EQ(Field(record, "gridsquare"), std::string(locator));
    }
    const std::string_view name = Cut(line, 48, 57);
    if (said.Says("nie zapisano imienia")) {
      EXPECT_EQ(Field(record, "name"), std::nullopt);
    } else if (!Trim(name).empty()) {
      // Trimmed but not transliterated: the bytes of the export are expected unchanged.
      EXPECT_EQ(Field(record, "name"), std::string(Trim(name)));
    }
    const std::string_view qth = Cut(line, 59, 73);
    if (said.Says("nie zapisano QTH")) {
      EXPECT_EQ(Field(record, "qth"), std::nullopt);
    } else if (!Trim(qth).empty() && qth.substr(0, 2) != "V.") {
      EXPECT_EQ(Field(record, "qth"), std::string(Trim(qth)));
    }
    if (const auto taken = said.Taken("zapisano stan wysłania QSL ")) {
      EXPECT_EQ(Field(record, "qsl_sent"), *taken);
    }
    std::string time(Cut(line, 10, 13));
    if (!time.empty() && time[0] == ' ') time[0] = '0';
    if (said.Says("; zapisano „")) {
      const std::string& problem = *std::find_if(
          said.Problems->begin(), said.Problems->end(),
          [](const std::string& p) { return p.starts_with("godzina"); });
      // The time written is the last quoted text of the problem. The opening quote takes three
      // bytes in UTF-8, so its size is added to reach the first character after it.
      const std::size_t at = problem.rfind("„") + std::string("„").size();
      EXPECT_EQ(Field(record, "time_on"),
                problem.substr(at, problem.rfind("”") - at));
    } else {
      EXPECT_EQ(Field(record, "time_on"), time);
    }
  }
}

// The numbers are seeds: four exports, each run through both tests.
INSTANTIATE_TEST_SUITE_P(Exports, WrittenProperty,
                         testing::Values(1u, 2u, 3u, 4u));

}  // namespace

}  // namespace pelkonv

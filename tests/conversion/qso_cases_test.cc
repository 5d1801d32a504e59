// One table of QSO lines: for each, the problems that each target reports
// and what each writes of it. A line is read into a QSO, mapped by the
// target, checked and written as a conversion does, after the lines before
// it.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "conversion/checks/record_check.h"
#include "conversion/qso/qso_reader.h"
#include "conversion/targets/adif/adi_writer.h"
#include "conversion/targets/adif/standard_record.h"
#include "conversion/targets/dx4win/adif_writer.h"
#include "conversion/targets/dx4win/record_translation.h"
#include "tests/support/adif_check.h"
#include "tests/support/export_lines.h"

namespace pelkonv {

namespace {

// The day of the conversions below: QSOs after it are in the future.
constexpr char kToday[] = "20261215";

// What one target made of the last of some lines.
struct TOutcome {
  // Compared as a whole list, so an additional problem, a missing one or another order fails the
  // case.
  std::vector<std::string> Problems;    // of the last line, in order
  // An empty optional means that no record was written, which differs from a record that lacks
  // some field.
  std::optional<TAdifFields> Fields;  // of its record; none: left out
};

enum TTargetKind { kDx4win, kStandard };

// Runs the lines through one target from start to end and returns what became of the last one. The
// earlier lines matter only through what they leave behind: the carried values and the QSOs the
// checker remembers for duplicates.
TOutcome Convert(TTargetKind target, const std::vector<std::string>& lines) {
  TOutcome outcome;
  const std::int64_t last = 6 + static_cast<std::int64_t>(lines.size());
  // The checker reports on the earlier lines too, so their problems are dropped here. The lambda
  // holds outcome and last by reference; both are declared before the checker and so outlive it.
  TRecordChecker checker(dfDDMMRR, [&](const TProblem& problem) {
    if (problem.Line == last) outcome.Problems.push_back(problem.Text);
  });
  // Carried values live outside the loop because a blank or unknown column may take its value from
  // the record before. They are new for each call, so one conversion cannot influence the next.
  // ReadQso has its own, and so has each target, since the targets carry by different rules.
  TQsoCarried carried;
  TDx4winCarried dx4winCarried;
  TStandardCarried standardCarried;
  TAdifRecord dx4win;
  TStandardRecord standard;
  std::int64_t line = 6;
  for (const std::string& text : lines) {
    // Made anew for each line, so that what passes from one record to the next goes through the
    // carried values and not through leftovers here.
    TQso qso;
    TWritten written;
    ReadQso(text, dfDDMMRR, kToday, carried, qso);
    char buffer[kMaxAdiRecordBytes];
    // Starts as an empty range. When the standard target leaves a QSO out, nothing moves it, and
    // the uninitialised buffer is not read.
    const char* end = buffer;
    if (target == kDx4win) {
      MapDx4winRecord(qso, dx4winCarried, dx4win, written);
      // Written without asking written.Kept: the DX4WIN target is expected to keep a QSO even with
      // an impossible date, such as 20050431. The record count checked below would show a
      // difference.
      end = WriteAdifRecord(buffer, dx4win);
    } else {
      MapStandardRecord(qso, standardCarried, standard, written);
      if (written.Kept) end = WriteAdiRecord(buffer, standard);
    }
    checker.Check(++line, qso, written);
    // The record is read back from its bytes, so the cases check the text in the file and not the
    // structure it was made from.
    const auto records = ReadAdifRecords({buffer, std::size_t(end - buffer)});
    EXPECT_EQ(records.size(), written.Kept ? 1u : 0u);
    // Cleared for each line; otherwise a last QSO that was left out would show the fields of the
    // one before it.
    outcome.Fields.reset();
    if (!records.empty()) outcome.Fields = records.front();
  }
  return outcome;
}

// A field's expected value; kNone: not written.
constexpr char kNone[] = "(none)";
using TExpected = std::map<std::string, std::string>;

// The rows of kCases fill these members by position, so a new member belongs at the end with a
// default, as LeftOut has; put elsewhere, it would shift the values of the rows.
struct TCase {
  const char* Name;
  std::vector<TExportRecord> Before;  // the records before it
  TExportRecord Record;
  // Full texts in the order reported; an empty list demands that there be no problem at all.
  std::vector<std::string> Dx4winProblems;
  // Only the fields named here are compared, so a row lists what it is about. An empty string
  // means that the field is written with no content, as DX4WIN does with a blank frequency; kNone
  // means that it is absent.
  TExpected Dx4win;  // fields of its DX4WIN record (names in lower case)
  std::vector<std::string> StandardProblems;
  TExpected Standard;  // fields of its standard record; {} with LeftOut
  // When set, the standard target must produce no record, and Standard is not looked at.
  bool LeftOut = false;  // out of the standard files
};

// GoogleTest finds this overload by argument lookup and prints the row's name in a failure, where
// it would otherwise dump the bytes of the structure.
void PrintTo(const TCase& c, std::ostream* os) { *os << c.Name; }

// A QSO on 20m in SSB before the one looked at, at another time.
const std::vector<TExportRecord> kSsbBefore = {{.Time = "1200"}};

// The standard target puts this before each reason that keeps a QSO out. ImpossibleDateAndTime has
// two such reasons, and both carry it; DX4WIN reports the same reasons without it, because it
// writes the record.
constexpr char kLeftOut[] = "QSO nie został zapisany: ";

const TCase kCases[] = {
    {"Clean", kSsbBefore, {}, {},
     {{"call", "SP5ABC"}, {"qso_date", "20050312"}, {"time_on", "1234"},
      {"band", "20m"}, {"mode", "SSB"}, {"freq", "14.195"},
      {"gridsquare", "KO02MD"}, {"name", "Jan"}, {"qth", "Warszawa"}},
     {},
     {{"call", "SP5ABC"}, {"qso_date", "20050312"}, {"time_on", "1234"},
      {"band", "20m"}, {"freq", "14.195"}, {"mode", "SSB"},
      {"submode", kNone}, {"rst_sent", "57"}, {"rst_rcvd", "59"},
      {"name", "Jan"}, {"qth", "Warszawa"}, {"gridsquare", "KO02MD"},
      {"qsl_sent", "Y"}, {"qslsdate", "20050312"}, {"qsl_rcvd", "Y"},
      {"comment", kNone}}},

    // Dates and times.
    {"NoSuchDay", kSsbBefore, {.Date = "31-04-05"},
     {"data „31-04-05” nie jest datą kalendarzową w kolejności DD-MM-RR"},
     {{"qso_date", "20050431"}},
     {std::string(kLeftOut) +
      "data „31-04-05” nie jest datą kalendarzową w kolejności DD-MM-RR"},
     {}, true},
    {"NoLeapDay", kSsbBefore, {.Date = "29-02-05"},
     {"data „29-02-05” nie jest datą kalendarzową w kolejności DD-MM-RR"},
     {{"qso_date", "20050229"}},
     {std::string(kLeftOut) +
      "data „29-02-05” nie jest datą kalendarzową w kolejności DD-MM-RR"},
     {}, true},
    {"LeapDay", kSsbBefore, {.Date = "29-02-04"}, {},
     {{"qso_date", "20040229"}}, {}, {{"qso_date", "20040229"}}},
    {"DateNotDigits", kSsbBefore, {.Date = "0a-03-05"},
     {"data „0a-03-05” nie jest datą kalendarzową w kolejności DD-MM-RR"},
     {{"qso_date", "2005030a"}},
     {std::string(kLeftOut) +
      "data „0a-03-05” nie jest datą kalendarzową w kolejności DD-MM-RR"},
     {}, true},
    {"FutureDate", kSsbBefore, {.Date = "01-01-50"},
     {"data „01-01-50” to data w przyszłości (2050-01-01)"},
     {{"qso_date", "20500101"}},
     {"data „01-01-50” to data w przyszłości (2050-01-01)"},
     {{"qso_date", "20500101"}}},
    {"ImpossibleDateAndTime", kSsbBefore,
     {.Date = "31-04-05", .Time = "2400"},
     {"data „31-04-05” nie jest datą kalendarzową w kolejności DD-MM-RR",
      "godzina „2400” nie jest godziną w postaci GGMM (0000–2359)"},
     {{"qso_date", "20050431"}, {"time_on", "2400"}},
     {std::string(kLeftOut) +
          "data „31-04-05” nie jest datą kalendarzową w kolejności DD-MM-RR",
      std::string(kLeftOut) +
          "godzina „2400” nie jest godziną w postaci GGMM (0000–2359)"},
     {}, true},
    {"Minute60", kSsbBefore, {.Time = " 960"},
     {"godzina „ 960” nie jest godziną w postaci GGMM (0000–2359); "
      "zapisano „0960”"},
     {{"time_on", "0960"}},
     {std::string(kLeftOut) +
      "godzina „ 960” nie jest godziną w postaci GGMM (0000–2359)"},
     {}, true},
    {"TimeAfterTwoSpaces", kSsbBefore, {.Time = "  59"},
     {"godzina „  59” nie jest godziną w postaci GGMM (0000–2359); "
      "zapisano „0 59”"},
     {{"time_on", "0 59"}},
     {std::string(kLeftOut) +
      "godzina „  59” nie jest godziną w postaci GGMM (0000–2359)"},
     {}, true},
    {"TimeOfThreeDigits", kSsbBefore, {.Time = "959"},
     {"godzina „959 ” nie jest godziną w postaci GGMM (0000–2359)"},
     {{"time_on", "959 "}},
     {std::string(kLeftOut) +
      "godzina „959 ” nie jest godziną w postaci GGMM (0000–2359)"},
     {}, true},
    {"TimeAfterASpace", kSsbBefore, {.Time = " 959"}, {},
     {{"time_on", "0959"}}, {}, {{"time_on", "0959"}}},

    // Frequencies and bands.
    {"FrequencyNotANumber", kSsbBefore, {.Frequency = "14,195"},
     {"częstotliwość „14,195” nie jest liczbą; zapisano pasmo 20m z "
      "poprzedniego QSO"},
     {{"band", "20m"}, {"freq", "14,195"}},
     {std::string(kLeftOut) + "częstotliwość „14,195” nie jest liczbą"}, {},
     true},
    {"FrequencyInNoBand", kSsbBefore, {.Frequency = "7.350"},
     {"częstotliwość 7.350 MHz nie leży w żadnym paśmie; zapisano pasmo 20m "
      "z poprzedniego QSO"},
     {{"band", "20m"}, {"freq", "7.350"}},
     {"częstotliwość 7.350 MHz nie leży w żadnym paśmie; nie zapisano pasma"},
     {{"band", kNone}, {"freq", "7.350"}}},
    {"FrequencySplitBySpaces", kSsbBefore, {.Frequency = "7 . 0 5"}, {},
     {{"band", "40m"}, {"freq", "7 . 0 5"}}, {},
     {{"band", "40m"}, {"freq", "7.05"}}},
    {"BlankFrequencyTakesTheBandBefore", kSsbBefore, {.Frequency = ""}, {},
     {{"band", "20m"}, {"freq", ""}}, {}, {{"band", "20m"}, {"freq", kNone}}},
    {"BlankFrequenciesInARow",
     {{.Time = "1100"}, {.Time = "1200", .Frequency = ""}},
     {.Frequency = ""}, {}, {{"band", "20m"}}, {}, {{"band", "20m"}}},
    {"BlankFrequencyAfterOneInNoBand",
     {{.Time = "1100"}, {.Time = "1200", .Frequency = "14.400"}},
     {.Frequency = ""}, {}, {{"band", "20m"}},
     {std::string(kLeftOut) + "brak częstotliwości i pasma z poprzedniego QSO"},
     {}, true},
    {"FirstBlankFrequency", {}, {.Frequency = ""},
     {"brak częstotliwości i pasma z poprzedniego QSO; nie zapisano pasma"},
     {{"band", kNone}, {"freq", ""}},
     {std::string(kLeftOut) + "brak częstotliwości i pasma z poprzedniego QSO"},
     {}, true},
    {"FirstFrequencyInNoBand", {}, {.Frequency = "27.555"},
     {"częstotliwość 27.555 MHz nie leży w żadnym paśmie; nie zapisano pasma"},
     {{"band", kNone}},
     {"częstotliwość 27.555 MHz nie leży w żadnym paśmie; nie zapisano pasma"},
     {{"band", kNone}, {"freq", "27.555"}}},

    // Modes.
    {"BlankModeTakesTheModeBefore", {{.Time = "1200", .Mode = "K"}},
     {.Mode = " "}, {}, {{"mode", "PSK"}, {"comment", kNone}}, {},
     {{"mode", "PSK"}, {"submode", "PSK31"}, {"comment", kNone}}},
    {"UnknownMode", kSsbBefore, {.Mode = "Z"},
     {"nieznany rodzaj emisji „Z”; zapisano emisję SSB z poprzedniego QSO"},
     {{"mode", "SSB"}},
     {"nieznany rodzaj emisji „Z”; zapisano emisję SSB z poprzedniego QSO"},
     {{"mode", "SSB"}}},
    {"LowerCaseModeAfterPsk31", {{.Time = "1200", .Mode = "K"}},
     {.Mode = "s"},
     {"nieznany rodzaj emisji „s”; zapisano emisję PSK z poprzedniego QSO"},
     {{"mode", "PSK"}},
     {"nieznany rodzaj emisji „s”; zapisano emisję PSK (PSK31) z "
      "poprzedniego QSO"},
     {{"mode", "PSK"}, {"submode", "PSK31"}}},
    {"FirstBlankMode", {}, {.Mode = " "},
     {"brak rodzaju emisji i emisji z poprzedniego QSO; nie zapisano emisji"},
     {{"mode", kNone}},
     {std::string(kLeftOut) +
      "brak rodzaju emisji i emisji z poprzedniego QSO"},
     {}, true},
    {"FirstUnknownMode", {}, {.Mode = "?"},
     {"nieznany rodzaj emisji „?”; nie zapisano emisji"}, {{"mode", kNone}},
     {std::string(kLeftOut) + "nieznany rodzaj emisji „?”"}, {}, true},
    {"Pactor", kSsbBefore, {.Mode = "O"}, {},
     {{"mode", "TOR"}, {"comment", "PACTOR"}}, {},
     {{"mode", "PAC"}, {"submode", kNone}, {"comment", "PACTOR"}}},
    {"Amtor", kSsbBefore, {.Mode = "A"}, {},
     {{"mode", "FSK"}, {"comment", "AMTOR"}}, {},
     {{"mode", "TOR"}, {"submode", "AMTORFEC"}, {"comment", "AMTOR"}}},
    {"Fax", kSsbBefore, {.Mode = "X"}, {},
     {{"mode", "SSB"}, {"comment", "FAX"}}, {},
     {{"mode", "FAX"}, {"comment", "FAX"}}},

    // QSL letters.
    {"UnknownQslSent", {{.Time = "1200", .QslSent = "B"}}, {.QslSent = "Q"},
     {"nieznany stan wysłania QSL „Q”; zapisano stan wysłania QSL Y z "
      "poprzedniego QSO"},
     {{"qsl_sent", "Y"}, {"qslsdate", kNone}},
     {"nieznany stan wysłania QSL „Q”; zapisano stan wysłania QSL Y z "
      "poprzedniego QSO"},
     {{"qsl_sent", "Y"}, {"qslsdate", kNone}}},
    {"FirstUnknownQslSent", {}, {.QslSent = "Q"},
     {"nieznany stan wysłania QSL „Q”; nie zapisano stanu wysłania QSL"},
     {{"qsl_sent", kNone}},
     {"nieznany stan wysłania QSL „Q”; nie zapisano stanu wysłania QSL"},
     {{"qsl_sent", kNone}}},
    {"DirectQsl", kSsbBefore, {.QslSent = "D"}, {},
     {{"qsl_sent", "Y"}, {"comment", " QSL wys\xB3. direct"}}, {},
     {{"qsl_sent", "Y"}, {"qslsdate", "20050312"},
      {"comment", "QSL wysl. direct"}}},

    // Call signs.
    {"NoCall", kSsbBefore, {.Call = ""}, {"brak znaku wywoławczego"},
     {{"call", ""}},
     {std::string(kLeftOut) + "brak znaku wywoławczego"}, {}, true},
    {"CallWithDash", kSsbBefore, {.Call = "SP5-ABC"},
     {"znak wywoławczy „SP5-ABC” zawiera znaki inne niż litery, cyfry i „/”"},
     {{"call", "SP5-ABC"}},
     {std::string(kLeftOut) + "znak wywoławczy „SP5-ABC” zawiera znaki inne "
                              "niż litery, cyfry i „/”"},
     {}, true},
    {"CallWithPolishLetter", kSsbBefore, {.Call = "SP5\xA3" "AB"},
     {"znak wywoławczy „SP5ŁAB” zawiera znaki inne niż litery, cyfry i „/”"},
     {{"call", "SP5\xA3" "AB"}},
     {std::string(kLeftOut) + "znak wywoławczy „SP5ŁAB” zawiera znaki inne "
                              "niż litery, cyfry i „/”"},
     {}, true},
    {"CallWithoutDigit", kSsbBefore, {.Call = "SPABC"},
     {"znak wywoławczy „SPABC” nie ma żadnej cyfry"}, {{"call", "SPABC"}},
     {std::string(kLeftOut) + "znak wywoławczy „SPABC” nie ma żadnej cyfry"},
     {}, true},
    {"CallWithoutLetter", kSsbBefore, {.Call = "1234/5"},
     {"znak wywoławczy „1234/5” nie ma żadnej litery"}, {{"call", "1234/5"}},
     {std::string(kLeftOut) + "znak wywoławczy „1234/5” nie ma żadnej litery"},
     {}, true},
    {"PortableLowerCaseCall", kSsbBefore, {.Call = "sp9/sp5abc"}, {},
     {{"call", "sp9/sp5abc"}}, {}, {{"call", "sp9/sp5abc"}}},
    {"CallAfterSpaces", kSsbBefore, {.Call = "  SP5ABC"}, {},
     {{"call", "  SP5ABC"}}, {}, {{"call", "SP5ABC"}}},

    // Locators, names and QTHs.
    {"LocatorOfFive", kSsbBefore, {.Locator = "KO02M"},
     {"lokator „KO02M” nie jest lokatorem o 2, 4 lub 6 znakach (np. KO02MD)"},
     {{"gridsquare", "KO02M "}},
     {"lokator „KO02M” nie jest lokatorem o 2, 4 lub 6 znakach (np. KO02MD); "
      "nie zapisano lokatora"},
     {{"gridsquare", kNone}}},
    {"LocatorFieldPastR", kSsbBefore, {.Locator = "SO02"},
     {"lokator „SO02” nie jest lokatorem o 2, 4 lub 6 znakach (np. KO02MD)"},
     {{"gridsquare", "SO02  "}},
     {"lokator „SO02” nie jest lokatorem o 2, 4 lub 6 znakach (np. KO02MD); "
      "nie zapisano lokatora"},
     {{"gridsquare", kNone}}},
    {"LocatorAfterSpaces", kSsbBefore, {.Locator = "  JO62"},
     {"lokator „  JO62” zaczyna się od spacji; nie zapisano lokatora"},
     {{"gridsquare", kNone}}, {}, {{"gridsquare", "JO62"}}},
    {"MalformedLocatorAfterASpace", kSsbBefore, {.Locator = " KO0"},
     {"lokator „ KO0” nie jest lokatorem o 2, 4 lub 6 znakach (np. KO02MD); "
      "nie zapisano lokatora"},
     {{"gridsquare", kNone}},
     {"lokator „ KO0” nie jest lokatorem o 2, 4 lub 6 znakach (np. KO02MD); "
      "nie zapisano lokatora"},
     {{"gridsquare", kNone}}},
    {"TwoLetterLowerCaseLocator", kSsbBefore, {.Locator = "kn"}, {},
     {{"gridsquare", "kn    "}}, {}, {{"gridsquare", "kn"}}},
    {"NameAfterASpace", kSsbBefore, {.Name = " Jose"},
     {"imię „ Jose” zaczyna się od spacji; nie zapisano imienia"},
     {{"name", kNone}}, {}, {{"name", "Jose"}}},
    {"QthAfterASpace", kSsbBefore, {.Qth = " Berlin"},
     {"QTH „ Berlin” zaczyna się od spacji; nie zapisano QTH"},
     {{"qth", kNone}}, {}, {{"qth", "Berlin"}}},
    {"BlankNameAndQth", kSsbBefore, {.Name = "", .Qth = ""}, {},
     {{"name", kNone}, {"qth", kNone}}, {}, {{"name", kNone}, {"qth", kNone}}},
    {"Manager", kSsbBefore, {.Qth = "V.DJ9ZB", .QslSent = "N"}, {},
     {{"qth", kNone}, {"comment", "QSL via DJ9ZB"}}, {},
     {{"qth", kNone}, {"qsl_via", "DJ9ZB"}, {"comment", "QSL via DJ9ZB"}}},
    {"NameWithAByteWithoutAscii", kSsbBefore, {.Name = "Jan\x81"}, {},
     {{"name", "Jan\x81"}},
     {"bajt 0x81 w polu NAME „Jan\uFFFD” nie ma odpowiednika w ASCII; w "
      "pliku ADI zapisano w jego miejscu „?”"},
     {{"name", "Jan?"}}},
    {"AngleQuotesBecomeQuotes", kSsbBefore, {.Name = "\xABJan\xBB \x8Bx\x9B"},
     {}, {{"name", "\xABJan\xBB \x8Bx\x9B"}}, {},
     {{"name", "\"Jan\" \"x\""}}},
    // A no-break space is written as a space in ASCII: it goes at a value's
    // ends like one, and a value of nothing else is not written.
    {"NoBreakSpacesTrimmed", kSsbBefore,
     {.Name = "Jo\xA0", .Qth = "\xA0\xA0", .Locator = "KO02MD"}, {},
     {{"name", "Jo\xA0"}}, {}, {{"name", "Jo"}, {"qth", kNone}}},
    {"ReportsTrimmed", kSsbBefore, {.RstRcvd = " 5", .RstSent = "599"}, {},
     {{"rst_rcvd", " 5 "}, {"rst_sent", "599"}}, {},
     {{"rst_rcvd", "5"}, {"rst_sent", "599"}}},

    // Duplicates: the call sign in any case, the date, the time, the band of
    // the QSO's own frequency and its mode.
    {"SameQsoInOtherCase", {{.Call = "DL1AA"}}, {.Call = "dl1aa"},
     {"to samo QSO (znak, data, godzina, pasmo i emisja) co w wierszu 7"},
     {{"call", "dl1aa"}},
     {"to samo QSO (znak, data, godzina, pasmo i emisja) co w wierszu 7"},
     {{"call", "dl1aa"}}},
    {"SameQsoInNoBand", {{.Frequency = "11.000"}}, {.Frequency = "11.000"},
     {"częstotliwość 11.000 MHz nie leży w żadnym paśmie; nie zapisano pasma",
      "to samo QSO (znak, data, godzina, pasmo i emisja) co w wierszu 7"},
     {{"band", kNone}},
     {"częstotliwość 11.000 MHz nie leży w żadnym paśmie; nie zapisano pasma",
      "to samo QSO (znak, data, godzina, pasmo i emisja) co w wierszu 7"},
     {{"band", kNone}}},
    {"OtherBandIsAnotherQso", {{.Frequency = "7.012"}}, {}, {},
     {{"band", "20m"}}, {}, {{"band", "20m"}}},
    {"FaxIsAnotherQsoThanSsb", {{}}, {.Mode = "X"}, {},
     {{"mode", "SSB"}}, {}, {{"mode", "FAX"}}},
};

// Adds nothing of its own; it exists to give TEST_P the row as its parameter.
class QsoCase : public testing::TestWithParam<TCase> {};

// Checks the expected fields and ignores others in the record. It has to return void, because the
// ASSERT macros leave the function with a plain return; the calling test then goes on with its
// next check.
void ExpectFields(const std::optional<TAdifFields>& fields,
                  const TExpected& expected) {
  // Without this stop, a record that was left out would have its empty optional dereferenced in
  // the loop.
  ASSERT_TRUE(fields.has_value());
  for (const auto& [name, value] : expected) {
    const auto found = fields->find(name);
    // value is a std::string, so this compares the characters and not the pointers.
    if (value == kNone) {
      // The message is built only when the check fails, that is when the field was found, so
      // found->second is not read from the end iterator.
      EXPECT_EQ(found, fields->end()) << name << " is " << found->second;
    } else {
      // Must be an ASSERT: the next line reads through found.
      ASSERT_NE(found, fields->end()) << name;
      EXPECT_EQ(found->second, value) << name;
    }
  }
}

TEST_P(QsoCase, EachTargetReportsAndWritesIt) {
  const TCase& c = GetParam();
  std::vector<std::string> lines;
  for (const TExportRecord& record : c.Before) lines.push_back(record.Line());
  // The record under test goes last, since Convert reports on the last line.
  lines.push_back(c.Record.Line());
  {
    // Both targets are checked by the same helper, so a failure inside it would not tell which of
    // them was wrong without this trace.
    SCOPED_TRACE("DX4WIN");
    const TOutcome dx4win = Convert(kDx4win, lines);
    EXPECT_EQ(dx4win.Problems, c.Dx4winProblems);
    // There is no branch for a QSO left out, as there is for the standard target: a DX4WIN record
    // is required in each case.
    ExpectFields(dx4win.Fields, c.Dx4win);
  }
  {
    SCOPED_TRACE("standard ADIF");
    const TOutcome standard = Convert(kStandard, lines);
    EXPECT_EQ(standard.Problems, c.StandardProblems);
    // The problems are compared in either case, so a QSO left out must also be reported with the
    // right reasons.
    if (c.LeftOut) {
      EXPECT_FALSE(standard.Fields.has_value());
    } else {
      ExpectFields(standard.Fields, c.Standard);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, QsoCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TCase>& info) {
                           // The name becomes the end of the test's name, as in
                           // Lines/QsoCase.EachTargetReportsAndWritesIt/NoSuchDay. GoogleTest
                           // demands that it be unique in the table and made of letters, digits
                           // and underscores.
                           return std::string(info.param.Name);
                         });

// Every mode letter, as each target writes it.
TEST(QsoCases, ModeLetters) {
  // The comment is shared because both targets write the same one. It keeps what the mode field
  // may lose: letter X is SSB for DX4WIN and FAX for the standard target, and both say FAX in the
  // comment.
  const struct {
    const char* Letter;
    const char* Dx4winMode;
    const char* Comment;  // kNone for none
    const char* Mode;
    const char* Submode;  // kNone for none
  } cases[] = {
      {"S", "SSB", kNone, "SSB", kNone},  {"C", "CW", kNone, "CW", kNone},
      {"R", "RTTY", kNone, "RTTY", kNone}, {"F", "FM", "FM", "FM", kNone},
      {"O", "TOR", "PACTOR", "PAC", kNone}, {"P", "PKT", "PACKET", "PKT", kNone},
      {"K", "PSK", "PSK31", "PSK", "PSK31"}, {"M", "AM", "AM", "AM", kNone},
      {"A", "FSK", "AMTOR", "TOR", "AMTORFEC"}, {"X", "SSB", "FAX", "FAX", kNone},
      {"T", "SSB", "SSTV", "SSTV", kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Letter);
    // A single line, so there is no earlier mode to carry and the result must come from the letter
    // itself. The comment can also hold a QSL remark, as the DirectQsl row shows for "D"; with "N"
    // it is the mode's text alone.
    const std::vector<std::string> lines = {
        TExportRecord{.Mode = c.Letter, .QslSent = "N"}.Line()};
    ExpectFields(Convert(kDx4win, lines).Fields,
                 {{"mode", c.Dx4winMode}, {"comment", c.Comment}});
    // Only the fields are compared here; any problems that Convert returns are ignored.
    ExpectFields(Convert(kStandard, lines).Fields,
                 {{"mode", c.Mode}, {"submode", c.Submode},
                  {"comment", c.Comment}});
  }
}

// A line cut anywhere: its missing columns are read as nothing, the mode and
// QSL-sent state come from the record before, and the standard file has
// the QSO once its call sign has a letter and a digit (column 28).
TEST(QsoCases, LinesCutShort) {
  const std::string full = TExportRecord{}.Line();
  // Another time than the full line's 1234, so that the two are different QSOs. It supplies the
  // mode and the QSL state for lines cut before those columns.
  const std::string before = TExportRecord{.Time = "1200"}.Line();
  // Runs from one character to one short of the whole line; the complete line is the Clean row's
  // business.
  for (std::size_t length = 1; length < full.size(); ++length) {
    SCOPED_TRACE(length);
    const TOutcome standard =
        Convert(kStandard, {before, full.substr(0, length)});
    // The call sign SP5ABC starts in column 26. At length 27 it is "SP", without a digit, and the
    // QSO is left out; at 28 it is "SP5", which is enough.
    ASSERT_EQ(standard.Fields.has_value(), length >= 28);
    // Lengths below 28 end here: their missing record is what the line above expects.
    if (!standard.Fields) continue;
    // Holds for both sources: the value carried from the line before while the column is cut off,
    // and the line's own once it is there.
    EXPECT_EQ(standard.Fields->at("mode"), "SSB");
    EXPECT_EQ(standard.Fields->at("qsl_sent"), "Y");
    // The locator KO02MD starts in column 75 and is written only with 2, 4 or 6 characters. Length
    // 76 gives "KO" and 78 gives "KO02", but 77 gives "KO0" and 79 "KO02M", which are not written.
    // From 80 on it is complete.
    EXPECT_EQ(standard.Fields->count("gridsquare"),
              length == 76 || length == 78 || length >= 80 ? 1u : 0u);
  }
}

}  // namespace

}  // namespace pelkonv

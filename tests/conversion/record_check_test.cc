/*
 * Runs export lines through three steps in a fixed order: ReadQso fills a TQso, MapDx4winRecord
 * turns it into written fields, and TRecordChecker::Check compares the two and reports problems
 * through a callback. The carried structs and the checker keep state between records, so lines
 * must go in one by one, in log order. The helper Check wraps these steps for generated logs, a
 * sample export and single records. One long test repeats them in its own loop to compare
 * duplicate reports with a simple model. The last tests cover the Polish wording of counts.
 */
#include "conversion/checks/record_check.h"
#include "pelkonv/user_interface.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "conversion/qso/qso_reader.h"
#include "conversion/targets/dx4win/record_translation.h"
#include "tests/support/export_lines.h"

namespace pelkonv {

namespace {

// Reads, maps (as the DX4WIN file does) and checks record lines one after
// the other, as a conversion does, the first at line 7 of its export.
struct TChecked {
  // One entry for each callback, in the order reported, so a comparison of the whole vector also
  // checks the order of problems.
  std::vector<std::string> Problems;  // "line: text"
  std::string Advice;
};

// Both carried structs live as long as this call, so a blank field can take its value from an
// earlier line of the same log but nothing leaks into the next call.
TChecked Check(const std::vector<std::string>& lines, TDateOrder order) {
  TChecked checked;
  TRecordChecker checker(order, [&](const TProblem& problem) {
    checked.Problems.push_back(std::to_string(problem.Line) + ": " +
                               problem.Text);
  });
  TQsoCarried carried;
  TDx4winCarried dx4winCarried;
  TAdifRecord record;
  TWritten written;
  TQso qso;
  std::int64_t line = 6;
  for (const std::string& text : lines) {
    ReadQso(text, order, "20261215", carried, qso);
    MapDx4winRecord(qso, dx4winCarried, record, written);
    checker.Check(++line, qso, written);
  }
  // The checker's own count must agree with the number of callbacks, or a summary would differ
  // from the problems listed.
  EXPECT_EQ(checker.Problems(),
            static_cast<std::int64_t>(checked.Problems.size()));
  // Read after the last record, because the advice depends on all the dates seen.
  checked.Advice = checker.DateOrderAdvice();
  return checked;
}

// What logs hold every day: blank frequencies and modes carrying on, blank
// or missing QSL letters, no locator, two-letter and four-letter locators,
// portable calls, every mode and QSL letter, all bands, both centuries.
std::vector<std::string> RealisticLog(TDateOrder order) {
  // Index 0 is a real mode and the blank comes last, at i = 11, so there is a mode to carry on by
  // then. The frequencies work the same way, with the blank at i = 13.
  const char* modes = "SCRFOPKMAXT ";
  const char* sent = " PNIYBDX";
  const char* frequencies[] = {
      "1.840",  "3.795",  "7.012",  "10.120",  "14.195",  "18.100",   "21.074",
      "24.950", "28.500", "50.110", "144.300", "432.200", "1296.200", ""};
  const char* locators[] = {"KO02MD", "JO62", "KN", "", "ko02md"};
  std::vector<std::string> lines;
  for (int i = 0; i < 400; ++i) {
    // Days stop at 28, so they exist in every month, yet go above 12, so they cannot pass as
    // months when day and month are swapped. For i = 30 this gives day 3 of month 2.
    const int day = 1 + i % 28, month = 1 + i / 28 % 12;
    // Year 99 can be neither a day nor a month, which rules out orders that read the year
    // elsewhere. The other years run from 05 to 24.
    const int year = i % 3 == 0 ? 99 : 5 + i % 20;
    char date[9];
    switch (order) {
      case dfDDMMRR:
        std::snprintf(date, sizeof date, "%02d-%02d-%02d", day, month, year);
        break;
      case dfMMDDRR:
        std::snprintf(date, sizeof date, "%02d-%02d-%02d", month, day, year);
        break;
      case dfRRMMDD:
        std::snprintf(date, sizeof date, "%02d-%02d-%02d", year, month, day);
        break;
    }
    char time[5];
    // The hour is (i * 7) % 24 and the minute i % 60, so each time is valid: i = 5 gives 35 % 24 =
    // 11 and "1105".
    std::snprintf(time, sizeof time, "%04d", (i * 7) % 24 * 100 + i % 60);
    // For i = 1, "0701" becomes " 701".
    if (i % 2 == 1 && time[0] == '0') time[0] = ' ';  // as exports write it
    // The two letters come from i % 26 and i / 26, a pair that differs for every i below 676. So
    // no call repeats among the 400 records and no duplicate can be reported. For i = 27 the call
    // is SP7BB.
    const std::string call = (i % 5 == 0 ? "SP9/" : "") + std::string("SP") +
                             static_cast<char>('0' + i % 10) +
                             static_cast<char>('A' + i % 26) +
                             static_cast<char>('A' + i / 26 % 26);
    TExportRecord record;
    record.Date = date;
    record.Time = time;
    record.Frequency = frequencies[i % 14];
    record.Call = call;
    // The explicit length 1 takes a single letter; without it the view would run to the end of the
    // string.
    record.Mode = std::string_view(modes + i % 12, 1);
    record.Locator = locators[i % 5];
    record.Qth = i % 4 == 0 ? "V.DJ9ZB" : "Gda\xF1sk";
    record.QslSent = std::string_view(sent + i % 8, 1);
    std::string line = record.Line();
    if (i % 9 == 0) line.resize(83);  // no QSL-sent column at all
    lines.push_back(line);
  }
  return lines;
}

// Each log is read in the order it was written in, so every date is valid and there is nothing to
// advise.
TEST(RecordChecks, RealisticLogsInEachOrderHaveNoProblems) {
  for (const TDateOrder order : {dfDDMMRR, dfMMDDRR, dfRRMMDD}) {
    SCOPED_TRACE(order);
    const TChecked checked = Check(RealisticLog(order), order);
    EXPECT_EQ(checked.Problems, std::vector<std::string>{});
    EXPECT_EQ(checked.Advice, "");
  }
}

TEST(RecordChecks, TheSampleExportHasNoProblems) {
  // Binary mode keeps each "\r\n" as it is on disk, which the split below relies on. Text after
  // the last line end is not taken as a line.
  std::ifstream file(std::string(PELKONV_SOURCE_DIR) + "/examples/eksport.txt",
                     std::ios::binary);
  const std::string bytes(std::istreambuf_iterator<char>(file), {});
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos;
       start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  // A file that cannot be opened gives no lines at all. Stopping here keeps the erase below from
  // running past the end.
  ASSERT_GT(lines.size(), 6u);
  lines.erase(lines.begin(), lines.begin() + 6);
  EXPECT_EQ(Check(lines, dfDDMMRR).Problems, std::vector<std::string>{});
}

TEST(RecordChecks, AdviceNamesTheOrdersThatFitEveryDate) {
  const struct {
    TDateOrder Written, Read;
    const char* Advice;
  } cases[] = {
      {dfMMDDRR, dfDDMMRR, "Wszystkie daty są poprawne w kolejności MM-DD-RR."},
      {dfRRMMDD, dfDDMMRR, "Wszystkie daty są poprawne w kolejności RR-MM-DD."},
      {dfDDMMRR, dfRRMMDD, "Wszystkie daty są poprawne w kolejności DD-MM-RR."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Advice);
    // Days above 12 and the year 99 leave just the written order valid for the whole log, so the
    // advice must name that one alone.
    const TChecked checked = Check(RealisticLog(c.Written), c.Read);
    EXPECT_FALSE(checked.Problems.empty());
    EXPECT_EQ(checked.Advice, c.Advice);
  }
  // 13-03-05 is no month-first date, but both a day-first and a year-first
  // one.
  TExportRecord record;
  record.Date = "13-03-05";
  EXPECT_EQ(Check({record.Line()}, dfMMDDRR).Advice,
            "Wszystkie daty są poprawne w kolejności DD-MM-RR i w kolejności "
            "RR-MM-DD.");
  // 31-13-99 fits none.
  record.Date = "31-13-99";
  // Day first and year first both make 13 the month; month first makes 31 the month.
  EXPECT_EQ(Check({record.Line()}, dfDDMMRR).Advice, "");
}

TEST(RecordChecks, DuplicatesWithinTheWindowOnly) {
  TExportRecord qso;
  qso.Call = "DL1ABC";
  std::vector<std::string> lines = {qso.Line()};
  // Distinct QSOs in between, their calls and times made from i.
  const auto fill = [&](std::size_t count, char prefix) {
    // Calls repeat after 10 * 26 * 26 = 6,760 records, but the minute has then moved by 6,760 % 60
    // = 40. Call and time come back together only after 20,280 records, beyond one fill, and the
    // prefix keeps the two fills apart.
    for (std::size_t i = 0; i < count; ++i) {
      const std::string call = std::string("S") + prefix +
                               static_cast<char>('0' + i % 10) + "A" +
                               static_cast<char>('A' + i / 10 % 26) +
                               static_cast<char>('A' + i / 260 % 26);
      const std::string time = std::to_string(1000 + i % 60);
      TExportRecord other;
      other.Call = call;
      other.Time = time;
      lines.push_back(other.Line());
    }
  };
  // One less than the window, so the repeat lands exactly kDuplicateWindow records after the
  // first, the largest distance still reported.
  fill(TRecordChecker::kDuplicateWindow - 1, 'P');
  lines.push_back(qso.Line());  // 10,000 records after the first
  fill(TRecordChecker::kDuplicateWindow, 'Q');
  lines.push_back(qso.Line());  // 10,001 records after the second
  TExportRecord sameButBand = qso;
  sameButBand.Frequency = "7.012";
  // The first of these differs from the earlier QSO by its band and must pass; the second repeats
  // the line just before it.
  lines.push_back(sameButBand.Line());
  lines.push_back(sameButBand.Line());

  const std::int64_t second = 7 + TRecordChecker::kDuplicateWindow;
  const std::int64_t last = static_cast<std::int64_t>(lines.size()) + 6;
  EXPECT_EQ(Check(lines, dfDDMMRR).Problems,
            (std::vector<std::string>{
                std::to_string(second) +
                    ": to samo QSO (znak, data, godzina, pasmo i emisja) co "
                    "w wierszu 7",
                std::to_string(last) +
                    ": to samo QSO (znak, data, godzina, pasmo i emisja) co "
                    "w wierszu " +
                    std::to_string(last - 1)}));
}

// A long log drawn from few QSOs, so that the same one comes back at every
// distance, against a plain model: each QSO names the latest same one when
// that is at most kDuplicateWindow records back. Longer than 2^20 records,
// so that every count the checker keeps goes round.
TEST(RecordChecks, DuplicatesAsAPlainModelFindsThem) {
  constexpr std::int64_t kRecords = 1100000;
  constexpr std::int64_t kWindow = TRecordChecker::kDuplicateWindow;
  std::vector<std::string> reported, expected;
  TRecordChecker checker(dfDDMMRR, [&](const TProblem& problem) {
    reported.push_back(std::to_string(problem.Line) + ": " + problem.Text);
  });
  // 3000 calls, 10 times, 2 bands and 2 modes; by QSO: its latest line.
  std::vector<std::int64_t> latest(3000 * 10 * 2 * 2, 0);
  TQsoCarried carried;
  TDx4winCarried dx4winCarried;
  TAdifRecord record;
  TWritten written;
  TQso qso;
  // A fixed seed gives the same log on each run. The unsigned multiplication below wraps modulo
  // 2^32, which the language defines.
  std::uint32_t random = 12345;
  const char* const kFrequencies[] = {"14.195", "7.012"};
  const char* const kModes[] = {"S", "C"};
  std::string call = "SP0AAA", time = "1200";
  for (std::int64_t i = 0; i < kRecords; ++i) {
    random = random * 1103515245u + 12345u;
    // The shift drops the low bits, which repeat after short periods in this kind of generator.
    const std::uint32_t pick = (random >> 8) % latest.size();
    // pick packs the whole QSO: 40 values for each call, made of 10 minutes, 2 modes and 2 bands.
    // For pick = 1234, who is 30, the call SP0DAA, the time 1208, the frequency 14.195 and the
    // mode C.
    const std::uint32_t who = pick / 40 % 3000;
    call[2] = static_cast<char>('0' + who % 10);
    call[3] = static_cast<char>('A' + who / 10 % 26);
    call[4] = static_cast<char>('A' + who / 260 % 26);
    time[3] = static_cast<char>('0' + pick / 4 % 10);
    TExportRecord fields;
    fields.Call = call;
    fields.Time = time;
    fields.Frequency = kFrequencies[pick % 2];
    fields.Mode = kModes[pick / 2 % 2];
    const std::string text = fields.Line();
    const std::int64_t line = 7 + i;
    ReadQso(text, dfDDMMRR, "", carried, qso);
    MapDx4winRecord(qso, dx4winCarried, record, written);
    checker.Check(line, qso, written);
    std::int64_t& last = latest[pick];
    // Zero means not seen yet, as real lines start at 7.
    if (last != 0 && line - last <= kWindow) {
      expected.push_back(std::to_string(line) +
                      ": to samo QSO (znak, data, godzina, pasmo i emisja) "
                      "co w wierszu " +
                      std::to_string(last));
    }
    // Updated after a duplicate too, so the next report names the nearest earlier record and not
    // the first one.
    last = line;
  }
  // Guards against a match of two nearly empty lists. With 120,000 possible QSOs and a window of
  // 10,000, about 8% of the records, some 88,000, should be duplicates.
  EXPECT_GT(expected.size(), 50000u);
  // Equal sizes must hold before the loop indexes both vectors.
  ASSERT_EQ(reported.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(reported[i], expected[i]) << "report " << i;
  }
}

// Endings 2 to 4 take "problemy", except 12 to 14, so 22 and 104 differ from 12 and 112. The
// singular is for 1 alone: 21 takes "problemów". Digits are grouped in threes by a space.
TEST(ProblemCount, PolishPlural) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {1, "1 problem"},      {2, "2 problemy"},      {4, "4 problemy"},
      {5, "5 problemów"},    {11, "11 problemów"},   {12, "12 problemów"},
      {14, "14 problemów"},  {21, "21 problemów"},   {22, "22 problemy"},
      {104, "104 problemy"}, {112, "112 problemów"}, {1000, "1 000 problemów"},
      {16141, "16 141 problemów"}, {1234567, "1 234 567 problemów"},
  };
  for (const auto& [count, text] : cases) EXPECT_EQ(ProblemCount(count), text);
}

// QSO itself does not change, so the verb and participle carry the plural, by the same rule: 22
// goes with 2, while 12 and 111 go with 5.
TEST(LeftOutCount, PolishPlural) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {1, "1 QSO nie został zapisany"},
      {2, "2 QSO nie zostały zapisane"},
      {4, "4 QSO nie zostały zapisane"},
      {5, "5 QSO nie zostało zapisanych"},
      {12, "12 QSO nie zostało zapisanych"},
      {22, "22 QSO nie zostały zapisane"},
      {111, "111 QSO nie zostało zapisanych"},
  };
  for (const auto& [count, text] : cases) EXPECT_EQ(LeftOutCount(count), text);
}

}  // namespace

}  // namespace pelkonv

/*
 * Checks the Polish wording of problem counts and the report gathered from single problems.
 * Problems go in one by one through Add; Report then groups them by kind, counts them and keeps a
 * bounded choice of their texts.
 */
#include "conversion/checks/problem_report.h"

#include <gtest/gtest.h>

#include <string>

namespace pelkonv {

namespace {

// The count of a kind takes the Polish plural of its phrase, and the first
// of them the phrase's gender.
TEST(KindLine, CountsEachKindInPolish) {
  // The number picks the form: 1 takes the singular, 22 the plural "daty nie istnieją", and 12 and
  // 16 047 the genitive with a singular verb.
  const struct {
    TProblemKind Kind;
    std::int64_t Count, Line;
    TDateOrder Order;
    const char* Text;
  } cases[] = {
      {pkDate, 16047, 8, dfDDMMRR,
       "16 047 dat nie istnieje w kolejności DD-MM-RR (pierwsza w wierszu 8)"},
      {pkDate, 1, 12, dfMMDDRR,
       "1 data nie istnieje w kolejności MM-DD-RR (pierwsza w wierszu 12)"},
      {pkDate, 22, 7, dfRRMMDD,
       "22 daty nie istnieją w kolejności RR-MM-DD (pierwsza w wierszu 7)"},
      {pkFrequency, 94, 311, dfDDMMRR,
       "94 częstotliwości nie są liczbą (pierwsza w wierszu 311)"},
      {pkFrequency, 12, 9, dfDDMMRR,
       "12 częstotliwości nie jest liczbą (pierwsza w wierszu 9)"},
      {pkMode, 3, 10, dfDDMMRR,
       "3 nieznane rodzaje emisji (pierwszy w wierszu 10)"},
      {pkDuplicate, 5, 1200, dfDDMMRR,
       "5 powtórzonych QSO (pierwsze w wierszu 1200)"},
      {pkZeroBytes, 2, 8, dfDDMMRR,
       "2 wiersze zawierają bajty zerowe (pierwszy w wierszu 8)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KindLine(c.Kind, c.Count, c.Line, c.Order), c.Text);
  }
}

// Kinds come in their fixed order whatever the order found in; each keeps
// its first few problems, the report a bounded number in all.
TEST(TProblemGatherer, GroupsByKindAndKeepsTheFirstFew) {
  TProblemGatherer gatherer(dfDDMMRR);
  for (std::int64_t line = 7; line < 107; ++line) {
    gatherer.Add({line, pkDuplicate, false, "d" + std::to_string(line)});
    gatherer.Add({line, pkDate, line == 9, "a" + std::to_string(line)});
  }
  for (const TProblemKind kind : {pkTime, pkCall, pkLocator, pkName, pkQth}) {
    gatherer.Add({500, kind, false, "x"});
    gatherer.Add({501, kind, false, "y"});
  }
  // The order given here ends up in report.Order, while the kind lines keep the constructor's
  // DD-MM-RR.
  const TProblemReport report =
      gatherer.Report(1, "Wszystkie daty...", dfMMDDRR);
  EXPECT_EQ(report.Count, 210);
  EXPECT_EQ(report.LeftOut, 1);
  ASSERT_EQ(report.Kinds.size(), 7u);
  EXPECT_EQ(report.Kinds.front(),
            "100 dat nie istnieje w kolejności DD-MM-RR (pierwsza w wierszu 7)");
  EXPECT_EQ(report.Kinds.back(),
            "100 powtórzonych QSO (pierwsze w wierszu 7)");
  // Three dates and two problems from each of four kinds make 11, so the QTH's first fills the
  // twelfth and last place and no duplicate gets in.
  ASSERT_EQ(report.First.size(), TProblemGatherer::kFirstOfAll);
  EXPECT_EQ(report.First[0], "wiersz 7: a7");
  EXPECT_EQ(report.First[2], "wiersz 9: a9");
  EXPECT_EQ(report.First[3], "wiersz 500: x");
  EXPECT_EQ(report.First[4], "wiersz 501: y");
  EXPECT_EQ(report.First.back(), "wiersz 500: x");  // the QTH's
  EXPECT_EQ(report.Advice, "Wszystkie daty...");
  EXPECT_EQ(report.Order, dfMMDDRR);
}

TEST(GroupedNumber, SetsThousandsApart) {
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0"},       {7, "7"},           {999, "999"},
      {1000, "1 000"}, {16047, "16 047"}, {1234567, "1 234 567"},
  };
  for (const auto& [count, text] : cases) EXPECT_EQ(GroupedNumber(count), text);
}

}  // namespace

}  // namespace pelkonv

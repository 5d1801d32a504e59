/*
 * Counts problems by kind and words them in Polish. Add keeps for each kind a count, the first
 * line and a few texts; Report then lists them by kind, not in the order they were added. The
 * kinds' phrases come from one table indexed by TProblemKind, and PluralOf picks the form that
 * fits a count. AppendProblemLine and AppendProblemEnd write plain text to the end of the caller's
 * string.
 */
#include "conversion/checks/problem_report.h"

#include <charconv>
#include <utility>

namespace pelkonv {

namespace {

// The Polish forms of a counted noun: for 1; for 2-4, 22-24, ... (not
// 12-14); for the rest.
struct TPlural {
  const char* One;
  const char* Few;
  const char* Many;
};

// Only 1 itself takes One: 21 takes Many, as do 0, 5 and 12, while 22 and 104 take Few.
const char* PluralOf(const TPlural& forms, std::int64_t count) {
  const std::int64_t ones = count % 10, tens = count % 100;
  if (count == 1) return forms.One;
  if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) return forms.Few;
  return forms.Many;
}

// How a kind of problem is counted: its phrase in the three forms, whether
// the date order follows it, and the word for the first of them, by the
// phrase's gender.
struct TKindRow {
  TPlural Phrase;
  // When true, each form of Phrase must end in a space, since the order's name is appended
  // directly.
  bool NamesOrder;
  const char* First;
};

// By TProblemKind.
constexpr TKindRow kKinds[] = {
    {{"wiersz zawiera bajty zerowe", "wiersze zawierają bajty zerowe",
      "wierszy zawiera bajty zerowe"},
     false, "pierwszy"},
    {{"data nie istnieje w kolejności ", "daty nie istnieją w kolejności ",
      "dat nie istnieje w kolejności "},
     true, "pierwsza"},
    {{"data w przyszłości", "daty w przyszłości", "dat w przyszłości"},
     false, "pierwsza"},
    {{"godzina nie jest godziną GGMM", "godziny nie są godzinami GGMM",
      "godzin nie jest godzinami GGMM"},
     false, "pierwsza"},
    {{"częstotliwość nie jest liczbą", "częstotliwości nie są liczbą",
      "częstotliwości nie jest liczbą"},
     false, "pierwsza"},
    {{"częstotliwość nie leży w żadnym paśmie",
      "częstotliwości nie leżą w żadnym paśmie",
      "częstotliwości nie leży w żadnym paśmie"},
     false, "pierwsza"},
    {{"brak częstotliwości i pasma", "braki częstotliwości i pasma",
      "braków częstotliwości i pasma"},
     false, "pierwszy"},
    {{"nieznany rodzaj emisji", "nieznane rodzaje emisji",
      "nieznanych rodzajów emisji"},
     false, "pierwszy"},
    {{"brak rodzaju emisji", "braki rodzaju emisji", "braków rodzaju emisji"},
     false, "pierwszy"},
    {{"nieznany stan wysłania QSL", "nieznane stany wysłania QSL",
      "nieznanych stanów wysłania QSL"},
     false, "pierwszy"},
    {{"brak znaku wywoławczego", "braki znaku wywoławczego",
      "braków znaku wywoławczego"},
     false, "pierwszy"},
    {{"błędny znak wywoławczy", "błędne znaki wywoławcze",
      "błędnych znaków wywoławczych"},
     false, "pierwszy"},
    {{"błędny lub niezapisany lokator", "błędne lub niezapisane lokatory",
      "błędnych lub niezapisanych lokatorów"},
     false, "pierwszy"},
    {{"niezapisane imię", "niezapisane imiona", "niezapisanych imion"},
     false, "pierwsze"},
    {{"niezapisane QTH", "niezapisane QTH", "niezapisanych QTH"},
     false, "pierwsze"},
    {{"bajt bez odpowiednika w ASCII", "bajty bez odpowiednika w ASCII",
      "bajtów bez odpowiednika w ASCII"},
     false, "pierwszy"},
    {{"powtórzone QSO", "powtórzone QSO", "powtórzonych QSO"},
     false, "pierwsze"},
};
// This compares only the number of rows. A new kind's row must also stand at the kind's own place,
// or the wrong phrase is shown.
static_assert(std::size(kKinds) == kProblemKinds);

}  // namespace

// A space goes before a digit when the digits from it to the end are a multiple of three: 1234567
// becomes "1 234 567". The test for '-' keeps a space from following the sign, so -123456 becomes
// "-123 456".
std::string GroupedNumber(std::int64_t count) {
  const std::string digits = std::to_string(count);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && digits[i - 1] != '-' && (digits.size() - i) % 3 == 0) {
      grouped += ' ';
    }
    grouped += digits[i];
  }
  return grouped;
}

// A count of 22 for the dates that do not exist gives "22 daty nie istnieją w kolejności " and
// then the order's name.
std::string CountedKind(TProblemKind kind, std::int64_t count,
                        TDateOrder order) {
  const TKindRow& row = kKinds[kind];
  std::string text = GroupedNumber(count) + " " + PluralOf(row.Phrase, count);
  if (row.NamesOrder) text += DateOrderName(order);
  return text;
}

std::string KindName(TProblemKind kind, TDateOrder order) {
  const TKindRow& row = kKinds[kind];
  std::string text = row.Phrase.One;
  if (row.NamesOrder) text += DateOrderName(order);
  return text;
}

std::vector<TKindCount> KindCounts(
    const std::array<std::int64_t, kProblemKinds>& counts, TDateOrder order) {
  std::vector<TKindCount> kinds;
  for (int kind = 0; kind < kProblemKinds; ++kind) {
    // Kinds without problems are skipped, so a place in the result is not the kind's number; the
    // entry carries that number itself.
    if (counts[kind] == 0) continue;
    const auto named = static_cast<TProblemKind>(kind);
    kinds.push_back({kind, counts[kind], KindName(named, order),
                     CountedKind(named, counts[kind], order)});
  }
  return kinds;
}

std::string KindLine(TProblemKind kind, std::int64_t count, std::int64_t line,
                     TDateOrder order) {
  return CountedKind(kind, count, order) + " (" + kKinds[kind].First +
         " w wierszu " + std::to_string(line) + ")";
}

void TProblemGatherer::Add(const TProblem& problem) {
  ++count_;
  // The old count is 0 just once for each kind, so the line kept is that of the first problem
  // added. It is the lowest line only if problems are added in line order.
  if (byKind_[problem.Kind]++ == 0) firstLine_[problem.Kind] = problem.Line;
  std::vector<std::string>& first = first_[problem.Kind];
  // Later texts are dropped although their problems were counted above, so a report can count more
  // problems than it quotes.
  if (first.size() < kFirstOfEachKind) {
    first.push_back("wiersz " + std::to_string(problem.Line) + ": " +
                    problem.Text);
  }
}

// The gatherer is left unchanged. Its own order_ words the kinds' lines, while the parameter order
// is only handed on in the report.
TProblemReport TProblemGatherer::Report(std::int64_t leftOut,
                                        std::string advice,
                                        std::optional<TDateOrder> order) const {
  TProblemReport report;
  report.Count = count_;
  report.LeftOut = leftOut;
  for (int kind = 0; kind < kProblemKinds; ++kind) {
    if (byKind_[kind] == 0) continue;
    report.Kinds.push_back(KindLine(static_cast<TProblemKind>(kind),
                                    byKind_[kind], firstLine_[kind], order_));
    for (const std::string& text : first_[kind]) {
      // Kinds are walked in their fixed order, so four kinds with 3 texts each fill the 12 places
      // and a fifth kind is quoted no more. Its line in Kinds is still there.
      if (report.First.size() < kFirstOfAll) report.First.push_back(text);
    }
  }
  report.Advice = std::move(advice);
  report.Order = order;
  return report;
}

std::string ProblemCount(std::int64_t count) {
  return GroupedNumber(count) + " " +
         PluralOf({"problem", "problemy", "problemów"}, count);
}

// The forms bring their own leading space, so none is added as in ProblemCount: 5 gives "5 QSO nie
// zostało zapisanych".
std::string LeftOutCount(std::int64_t count) {
  return GroupedNumber(count) +
         PluralOf({" QSO nie został zapisany", " QSO nie zostały zapisane",
                   " QSO nie zostało zapisanych"},
                  count);
}

void AppendProblemLine(std::string& out, std::int64_t line,
                       const std::string& text) {
  // A signed 64-bit number takes at most 20 characters with its sign, so to_chars has room enough.
  // It writes no closing zero, which is why the end pointer marks what to append.
  char number[24];
  const auto end = std::to_chars(number, number + sizeof number, line).ptr;
  out.append(number, end);
  out += ": ";
  out += text;
  out += '\n';
}

// The advice comes first, on a line of its own, then the total with any QSOs left out, then one
// indented line for each kind. The quoted texts in report.First are not written here.
void AppendProblemEnd(std::string& out, const TProblemReport& report) {
  if (!report.Advice.empty()) {
    out += report.Advice;
    out += '\n';
  }
  out += "Znaleziono ";
  out += ProblemCount(report.Count);
  if (report.LeftOut > 0) {
    out += "; ";
    out += LeftOutCount(report.LeftOut);
  }
  out += ":\n";
  for (const std::string& kind : report.Kinds) {
    out += "  ";
    out += kind;
    out += '\n';
  }
}

}  // namespace pelkonv

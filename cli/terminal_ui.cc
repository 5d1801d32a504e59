/*
 * Turns the converter's callbacks into text on two streams and keeps the state from which Run
 * picks the exit code. Information goes to out_, while errors, problems and progress share err_,
 * which is fully buffered and therefore flushed wherever the text must show at once. Because
 * progress is drawn on the current line, a problem or an ignored file first clears it, and the
 * next repaint draws it again.
 */
#include "cli/terminal_ui.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cli/terminal_text.h"

namespace {

// A conversion shorter than this shows no progress at all.
constexpr std::chrono::milliseconds kQuietTime{300};

}  // namespace

// The initializers depend on the order in which the members are declared: exportPath_ takes over
// the argument first, problemLine_ is built from it, and problemPrefix_ then measures that line
// before any problem is appended.
TTerminalUi::TTerminalUi(TTextStream& out, TTextStream& err,
                         std::string exportPath, bool autoOrder)
    : out_(out),
      err_(err),
      exportPath_(std::move(exportPath)),
      problemLine_((err.IsTerminal() ? QuotedName(exportPath_) : exportPath_) +
                   ':'),
      problemPrefix_(problemLine_.size()),
      autoOrder_(autoOrder),
      showProgress_(err.IsTerminal()) {
  // A log with many problems gives many lines: written a buffer at a time,
  // flushed with the progress indicator, errors and the count.
  err_.HoldUntilFlush();
}

void TTerminalUi::MessageBox(const std::string& text,
                             const std::string& /*caption*/,
                             pelkonv::TMessageIcon icon) {
  const bool error = icon == pelkonv::miError;
  TTextStream& stream = error ? err_ : out_;
  if (error) failed_ = true;
  // A failed write need not set errno, so it is cleared first and EIO stands in when it is still
  // 0; otherwise OutputError() would report success. The first failure is kept, and a failure on
  // err_ is not recorded.
  errno = 0;
  if ((!stream.WriteLine(text) || !stream.Flush()) && !error &&
      outputError_ == 0) {
    outputError_ = errno != 0 ? errno : EIO;
  }
}

std::optional<pelkonv::TDateOrder> TTerminalUi::ChooseDateOrder(
    const pelkonv::TDateSurvey& survey) {
  std::vector<pelkonv::TDateOrder> fitting;
  std::string impossible;
  for (int order = 0; order < pelkonv::kDateOrders; ++order) {
    const auto named = static_cast<pelkonv::TDateOrder>(order);
    // An order fits when no date is impossible in it. Counts of 0, 12 and 40 leave the first order
    // alone, which is returned; 0, 0 and 40 leave two, and the user has to choose.
    if (survey.Impossible[order] == 0) fitting.push_back(named);
    if (!impossible.empty()) impossible += ", ";
    impossible += std::string(pelkonv::DateOrderName(named)) + ": " +
                  pelkonv::GroupedNumber(survey.Impossible[order]);
  }
  if (fitting.size() == 1) {
    err_.Write("pelkonv-cli: kolejność daty ");
    err_.WriteLine(pelkonv::DateOrderName(fitting.front()));
    err_.Flush();
    return fitting.front();
  }
  // Both no fit and several fits count as errors, so the run ends with exit code 1.
  failed_ = true;
  if (fitting.empty()) {
    err_.WriteLine("pelkonv-cli: w żadnej kolejności nie istnieją wszystkie "
                   "daty eksportu (niemożliwe daty w kolejności " +
                   impossible + "); podaj kolejność opcją -d");
  } else {
    std::string names;
    for (const pelkonv::TDateOrder order : fitting) {
      if (!names.empty()) names += ", ";
      names += pelkonv::DateOrderName(order);
    }
    err_.WriteLine("pelkonv-cli: wszystkie daty eksportu istnieją w więcej "
                   "niż jednej kolejności (" + names +
                   "); podaj kolejność opcją -d");
  }
  err_.Flush();
  return std::nullopt;
}

void TTerminalUi::ShowProgress() {
  shown_ = true;
  start_ = TClock::now();
}

void TTerminalUi::RepaintProgress() {
  // A maximum of 0 would otherwise be a division by zero below.
  if (!showProgress_ || !shown_ || max_ <= 0) return;
  // Multiplying first keeps the fraction from being lost: 1234 of 5000 gives 123400 / 5000 = 24,
  // where dividing first would give 0.
  const int percent = static_cast<int>(position_ * 100 / max_);
  if (percent == percent_) return;
  // The quiet time holds back only the first drawing. percent_ is not updated while waiting, so
  // the same percentage can still be drawn once the time is over.
  if (!drawn_ && TClock::now() - start_ < kQuietTime) return;
  percent_ = percent;
  drawn_ = true;
  char indicator[32];
  std::snprintf(indicator, sizeof indicator, "\rPostęp: %3d%%", percent);
  err_.Write(indicator);
  err_.Flush();
}

void TTerminalUi::ClearProgress() {
  // The blanks cover the 12 columns of the longest indicator, and the second return leaves the
  // cursor at the line's start for the text that follows. drawn_ stays set, so a redraw does not
  // wait for the quiet time again.
  if (drawn_) err_.Write("\r             \r");  // clears "Postęp: 100%"
  // No real percentage equals -1, so the next repaint draws even if the number has not changed.
  percent_ = -1;
}

void TTerminalUi::CloseProgress() {
  ClearProgress();
  err_.Flush();
  shown_ = drawn_ = false;
}

void TTerminalUi::ReportProblem(std::int64_t line, const std::string& text) {
  ClearProgress();
  ++problems_;
  // "EXPORT:LINE: text", put together after the export's path and written
  // at once.
  problemLine_.resize(problemPrefix_);
  pelkonv::AppendProblemLine(problemLine_, line, text);
  err_.Write(problemLine_);
}

void TTerminalUi::ReportProblemCount(const pelkonv::TProblemReport& report) {
  std::string end;
  pelkonv::AppendProblemEnd(end, report);
  err_.Write(end);
  err_.Flush();
}

void TTerminalUi::ReportIgnoredFile(const std::string& path,
                                    pelkonv::TIgnoredKind kind,
                                    std::int64_t others) {
  ClearProgress();
  // For this kind the path is the folder and others is the number of files left unnamed; the other
  // kinds name one file and ignore the count.
  if (kind == pelkonv::igOthers) {
    err_.Write("Pominięto też " + pelkonv::GroupedNumber(others) +
               " innych plików roboczych w folderze \"");
    err_.Write(ShownPath(path, pelkonv::miError));
    err_.Write("\".\n");
    err_.Flush();
    return;
  }
  err_.Write("Pominięto plik \"");
  err_.Write(ShownPath(path, pelkonv::miError));
  // The opening quote and the path are already written, so each case begins by closing the quote.
  switch (kind) {
    case pelkonv::igAnotherUser:
      err_.Write("\": należy do innego użytkownika.\n");
      break;
    case pelkonv::igUnproven:
      err_.Write("\": to dziennik przerwanej konwersji, której ten komputer "
                 "nie zna jako konwersji tego użytkownika (usunięto jej zapis "
                 "w folderze stanu Pelkonv albo nośnik pochodzi z innego "
                 "komputera); sprawdź pliki wynikowe w tym folderze, a potem "
                 "usuń ten dziennik i pliki, których nazwy zaczynają się tak "
                 "jak jego nazwa bez „.journal”.\n");
      break;
    default:
      err_.Write("\": nie jest to plik roboczy Pelkonv tego użytkownika; "
                 "można go usunąć.\n");
      break;
  }
  err_.Flush();
}

std::string TTerminalUi::ShownPath(const std::string& path,
                                   pelkonv::TMessageIcon icon) const {
  const TTextStream& stream = icon == pelkonv::miError ? err_ : out_;
  return stream.IsTerminal() ? QuotedName(path) : path;
}

#ifndef PELKONV_USER_INTERFACE_H_
#define PELKONV_USER_INTERFACE_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pelkonv/date_order.h"
#include "pelkonv/problem_list.h"

// <windows.h> makes MessageBox a macro for MessageBoxA or MessageBoxW; a
// file that includes it first must not see the method below renamed.
#ifdef MessageBox
#undef MessageBox
#endif

namespace pelkonv {

enum TMessageIcon {
  miError,        // the stop icon
  miInformation,  // the "i" icon
  miWarning,      // the "!" icon
};

// A run's problems as the user is told of them: grouped by kind, the first
// few of each kind, and what to do about the date order. Texts are UTF-8.
struct TProblemReport {
  std::int64_t Count = 0;    // all problems
  std::int64_t LeftOut = 0;  // QSOs left out of the files because of them
  // A line for each kind found, in a fixed order of kinds: "94
  // częstotliwości nie są liczbą (pierwsza w wierszu 311)".
  std::vector<std::string> Kinds;
  // The first problems of each kind, kind after kind: "wiersz 8: data ...".
  std::vector<std::string> First;
  // Advice on the date order: a sentence, or empty.
  std::string Advice;
  // The one other order in which every date exists, when there is exactly
  // one: the order the user may convert again with.
  std::optional<TDateOrder> Order;
  // Every problem of the run, for a user interface whose KeepsProblemList
  // says so; set only in the report given to AskBeforeReplacing, and valid
  // until it returns. Null otherwise.
  const TProblemList* List = nullptr;
  // Why there is no List although the user interface keeps one (its
  // temporary file could not be made or written): a Polish sentence naming
  // the file and what happened; empty otherwise. The run goes on without
  // the list.
  std::string NoList;
};

// Why a conversion left a hidden file of its folder as it is.
enum TIgnoredKind {
  igNotOurs,      // the user's, but no file of the user's runs (planted,
                  // unpacked from an archive): it can be removed
  igAnotherUser,  // another user's: theirs to see to
  igUnproven,     // the journal of a run of the user's that the user's
                  // records of runs do not vouch for (they were removed,
                  // or the volume comes from another computer)
  igOthers,       // more of them, beyond those named one by one
};

// The answers to the question asked before a run with problems replaces
// anything.
enum TAnswer {
  anSave,      // place the outputs
  anCancel,    // replace nothing and leave nothing behind
  anUseOrder,  // as anCancel, then convert again in the report's Order
};

// The few operations a conversion needs from whatever shows it to the user:
// the windows, the command line and the tests each provide one.
class TUserInterface {
 public:
  virtual ~TUserInterface() = default;

  // A modal box with one OK button; returns when the user has closed it.
  // Texts are UTF-8, except for the bytes of paths, which are passed as given.
  virtual void MessageBox(const std::string& text, const std::string& caption,
                          TMessageIcon icon) = 0;

  // The progress window: created hidden, then sized, shown, moved along,
  // repainted and finally closed (it disposes of itself).
  virtual void CreateProgress() = 0;
  virtual void SetProgressMax(std::int64_t max) = 0;
  virtual void ShowProgress() = 0;
  virtual void SetProgressPosition(std::int64_t position) = 0;
  virtual void RepaintProgress() = 0;
  virtual void CloseProgress() = 0;

  // A problem of the record on line (1-based, the header lines counted) of
  // the export, found while it is read; text is UTF-8.
  virtual void ReportProblem(std::int64_t line, const std::string& text) = 0;
  // Asked when a conversion's records had problems, after the last record
  // and before any earlier file is replaced. Saving is the default.
  virtual TAnswer AskBeforeReplacing(const TProblemReport& /*report*/) {
    return anSave;
  }
  // Whether the run is to keep every problem for AskBeforeReplacing
  // (TProblemReport::List): on the desktop in a temporary file of the
  // user's, gone however the process ends, and a few bytes of memory per
  // problem; in the browser in memory.
  virtual bool KeepsProblemList() const { return false; }
  // At the end of a run whose records had problems, after the summary of
  // a conversion whose outputs were placed, or after a check.
  virtual void ReportProblemCount(const TProblemReport& report) = 0;

  // Whether the date order is to be chosen from the export's dates (the
  // command line's -d auto): the run then reads them from the export it
  // has opened, before it converts, and asks ChooseDateOrder.
  virtual bool ChoosesDateOrder() const { return false; }
  // The order to convert in, given in which orders the export's dates
  // exist (an export with at least one QSO); nothing ends the run, once
  // the user has been told why.
  virtual std::optional<TDateOrder> ChooseDateOrder(
      const TDateSurvey& /*survey*/) {
    return dfDDMMRR;
  }

  // A hidden file in the outputs' folder that the conversion left as it
  // is, so that the user can see to it, and why; path as bytes. With
  // igOthers, path is the folder's and others counts the hidden files left
  // there besides those already named. The windows say nothing of it.
  virtual void ReportIgnoredFile(const std::string& /*path*/,
                                 TIgnoredKind /*kind*/,
                                 std::int64_t /*others*/) {}

  // A path's bytes as a message box with that icon shows them: as they
  // stand, unless the user interface quotes them (a terminal, where a name
  // may hold control bytes).
  virtual std::string ShownPath(const std::string& path,
                                TMessageIcon /*icon*/) const {
    return path;
  }
};

// "1 problem", "3 problemy", "5 problemów", "12 problemów", "22 problemy",
// "16 141 problemów":
// a number of problems with the Polish plural it takes.
std::string ProblemCount(std::int64_t count);

// "1 QSO nie został zapisany", "3 QSO nie zostały zapisane", "5 QSO nie
// zostało zapisanych": a number of QSOs left out of the files.
std::string LeftOutCount(std::int64_t count);

// The texts pelkonv-cli writes on standard error for a run's problems, and
// a saved problem list holds (TProblemList::Save). AppendProblemLine
// appends "LINE: text" and a line end, to follow "EXPORT:";
// AppendProblemEnd the advice, "Znaleziono ...:" and the count of each
// kind, each on a line.
void AppendProblemLine(std::string& out, std::int64_t line,
                       const std::string& text);
void AppendProblemEnd(std::string& out, const TProblemReport& report);

// "7", "1 234", "16 047": a count with its thousands set apart by spaces.
std::string GroupedNumber(std::int64_t count);

}  // namespace pelkonv

#endif  // PELKONV_USER_INTERFACE_H_

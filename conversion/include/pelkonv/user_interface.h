#ifndef PELKONV_USER_INTERFACE_H_
#define PELKONV_USER_INTERFACE_H_

#include <cstdint>
#include <string>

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
  // After the summary of a run whose records had problems: their number,
  // how many QSOs they left out of the files (the summary counts only those
  // written), and advice on the date order (a sentence, or empty).
  virtual void ReportProblemCount(std::int64_t count, std::int64_t leftOut,
                                  const std::string& advice) = 0;

  // A hidden file in the outputs' folder that the conversion left as it
  // is, because it is not the user's or not one that this program made, so
  // that the user can see to it; path as bytes. The windows say nothing of
  // it.
  virtual void ReportIgnoredFile(const std::string& /*path*/) {}

  // A path's bytes as a message box with that icon shows them: as they
  // stand, unless the user interface quotes them (a terminal, where a name
  // may hold control bytes).
  virtual std::string ShownPath(const std::string& path,
                                TMessageIcon /*icon*/) const {
    return path;
  }
};

// "1 problem", "3 problemy", "5 problemów", "12 problemów", "22 problemy":
// a number of problems with the Polish plural it takes.
std::string ProblemCount(std::int64_t count);

// "1 QSO nie został zapisany", "3 QSO nie zostały zapisane", "5 QSO nie
// zostało zapisanych": a number of QSOs left out of the files.
std::string LeftOutCount(std::int64_t count);

}  // namespace pelkonv

#endif  // PELKONV_USER_INTERFACE_H_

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
};

}  // namespace pelkonv

#endif  // PELKONV_USER_INTERFACE_H_

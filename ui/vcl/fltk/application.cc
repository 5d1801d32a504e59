// The application's platform part on FLTK.

#include <FL/Fl.H>

#include <filesystem>

#include "ui/vcl/fltk/handles.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"

namespace {

// The classic dialog look: button face, a sans font standing in for
// MS Sans Serif 8 pt.
constexpr unsigned char kButtonFace[] = {212, 208, 200};
constexpr Fl_Fontsize kFontSize = 11;

}  // namespace

namespace platform {

std::string ExecutablePath() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

void Initialize() {
  Fl::scheme("none");
  Fl::background(kButtonFace[0], kButtonFace[1], kButtonFace[2]);
  FL_NORMAL_SIZE = kFontSize;
  Fl::visible_focus(1);
  Fl::event_dispatch(DispatchUnlessBlocked);
  SetWindowIdentity(Application->Title.c_str());
}

bool HandleMessage() {
  Fl::wait(1e20);
  return true;
}

void EndMessageLoop() {
  while (Fl_Window* window = Fl::first_window()) window->hide();
}

}  // namespace platform

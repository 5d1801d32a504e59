#include <FL/Fl.H>

#include <filesystem>

#include "ui/vcl/fltk/handles.h"
#include "ui/vcl/fltk/message_box.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/program_title.h"

namespace {

// The classic dialog look: button face, a sans font standing in for
// MS Sans Serif 8 pt.
constexpr unsigned char kButtonFace[] = {212, 208, 200};
constexpr Fl_Fontsize kFontSize = 11;

TApplication theApplication;

}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
  std::error_code error;
  Title = ProgramTitle(std::filesystem::read_symlink("/proc/self/exe", error));
  Fl::scheme("none");
  Fl::background(kButtonFace[0], kButtonFace[1], kButtonFace[2]);
  FL_NORMAL_SIZE = kFontSize;
  Fl::visible_focus(1);
  Fl::event_dispatch(DispatchUnlessBlocked);
}

void TApplication::Run() {
  if (MainForm != nullptr) MainForm->Show();
  while (!terminated_) Fl::wait(1e20);
  DestroyComponents();
}

void TApplication::Terminate() {
  terminated_ = true;
  while (Fl_Window* window = Fl::first_window()) window->hide();
}

int TApplication::MessageBox(const std::string& Text,
                             const std::string& Caption, int Flags) {
  ShowMessageBox(Text, Caption, Flags);
  return IDOK;
}

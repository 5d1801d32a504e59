// The application object; its platform's part is in platform.h.

#include "pelkonv/error_report.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/line_breaks.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/program_title.h"

namespace {

TApplication theApplication;

}  // namespace

// The address is a constant, so this pointer is set before any start-up constructor runs.
TApplication* Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

// Title comes first because the platform's part may read it: on FLTK it becomes the windows'
// identity.
void TApplication::Initialize() {
  Title = ProgramTitle(platform::ExecutablePath());
  platform::Initialize();
}

void TApplication::Run() {
  if (MainForm != nullptr) MainForm->Show();
  // The flag is tested before each wait, so a Terminate called from a handler, or even before Run,
  // ends the loop without waiting for another message. On FLTK HandleMessage always returns true,
  // which leaves the flag as the way out.
  while (!terminated_ && platform::HandleMessage()) {
  }
  // The forms go before the platform's part of the application.
  DestroyComponents();
  platform::Finalize();
}

void TApplication::Terminate() {
  terminated_ = true;
  platform::EndMessageLoop();
}

void TApplication::MessageBox(const std::string& Text,
                              const std::string& Caption,
                              pelkonv::TMessageIcon Icon) {
  platform::ShowMessageBox(PlainLineBreaks(Text), Caption, Icon);
}

int TApplication::QuestionBox(const std::string& Text,
                              const std::string& Caption,
                              pelkonv::TMessageIcon Icon,
                              const std::vector<std::string>& Buttons,
                              int DefaultButton, int CancelButton,
                              const std::vector<std::function<void()>>& Actions) {
  return platform::ShowQuestionBox(PlainLineBreaks(Text), Caption, Icon,
                                   Buttons, DefaultButton, CancelButton,
                                   Actions);
}

void TApplication::ShowException(const std::exception& E) {
  MessageBox(pelkonv::ErrorReportText(E.what()), Title, pelkonv::miError);
}

// An exception derived from std::exception ends the handler and is shown in a box; the caller then
// carries on as after a normal return. The handler's locals are already destroyed when the box
// appears, so guards they hold have been released.
void Dispatch(const std::function<void()>& Handler) {
  try {
    Handler();
  } catch (const std::exception& E) {
    Application->ShowException(E);
  }
}

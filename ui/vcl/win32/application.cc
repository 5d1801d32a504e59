#include <string>

#include "conversion/win32/wide_text.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/program_title.h"
#include "ui/vcl/win32/handles.h"
#include "ui/vcl/win32/message_box.h"

namespace {

TApplication theApplication;

// The executable's file name, without its folder.
std::string ExecutableName() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(
        nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return pelkonv::Utf8FromWide(path.substr(path.find_last_of(L"\\/") + 1));
}

}  // namespace

TApplication* Application = &theApplication;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() = default;

void TApplication::Initialize() {
  Title = ProgramTitle(ExecutableName());
  const INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX),
                                         ICC_PROGRESS_CLASS};
  ::InitCommonControlsEx(&controls);
}

void TApplication::Run() {
  if (MainForm != nullptr) MainForm->Show();
  MSG msg;
  while (!terminated_ && ::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (HandleFormKeys(msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  DestroyComponents();
}

void TApplication::Terminate() {
  terminated_ = true;
  for (TComponent* component : Components()) {
    if (auto* form = dynamic_cast<TForm*>(component)) {
      ::ShowWindow(form->Handle().hwnd(), SW_HIDE);
    }
  }
  // Wakes the message loop, which then ends.
  ::PostQuitMessage(0);
}

int TApplication::MessageBox(const std::string& Text,
                             const std::string& Caption, int Flags) {
  ShowMessageBox(Text, Caption, Flags);
  return IDOK;
}

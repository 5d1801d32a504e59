// The application's platform part on Win32.

#include <string>

#include "conversion/win32/wide_text.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/win32/handles.h"

namespace platform {

std::string ExecutablePath() {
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
  return pelkonv::Utf8FromWide(path);
}

void Initialize() {
  const INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX),
                                         ICC_PROGRESS_CLASS};
  ::InitCommonControlsEx(&controls);
}

bool HandleMessage() {
  MSG msg;
  if (::GetMessageW(&msg, nullptr, 0, 0) <= 0) return false;
  if (!HandleFormKeys(msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return true;
}

void EndMessageLoop() {
  for (TComponent* component : Application->Components()) {
    if (auto* form = dynamic_cast<TForm*>(component)) {
      ::ShowWindow(form->Handle().hwnd(), SW_HIDE);
    }
  }
  // Wakes the message loop, which then ends.
  ::PostQuitMessage(0);
}

}  // namespace platform

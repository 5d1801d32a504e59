// The application's platform part on Win32.

#include <string>
#include <vector>

#include "conversion/text/wide_text.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/win32/handles.h"

namespace platform {

std::string ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(
        nullptr, path.data(), static_cast<DWORD>(path.size()));
    // A result equal to the buffer's size means the path was cut off, so the buffer doubles, from
    // 260 to 520 units, and the call is repeated. A failure returns 0 and so gives an empty path.
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return pelkonv::Utf8FromWide(path);
}

// The system splits the command line as the C runtime does, in UTF-16.
std::vector<std::string> CommandLineArguments() {
  int count = 0;
  LPWSTR* words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  if (words == nullptr) return arguments;
  // The first word is the program itself.
  for (int i = 1; i < count; ++i) {
    arguments.push_back(pelkonv::Utf8FromWide(words[i]));
  }
  ::LocalFree(words);
  return arguments;
}

void Initialize() {
  const INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX),
                                         ICC_PROGRESS_CLASS};
  ::InitCommonControlsEx(&controls);
}

void Finalize() {}

bool HandleMessage() {
  MSG msg;
  // 0 is the quit message and -1 an error; both return false.
  if (::GetMessageW(&msg, nullptr, 0, 0) <= 0) return false;
  // A key the form has used up must not reach the control as well.
  if (!HandleFormKeys(msg)) {
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return true;
}

void EndMessageLoop() {
  // A ShowModal loop runs only while its form is visible, so hiding the forms ends it too.
  for (TComponent* component : Application->Components()) {
    if (auto* form = dynamic_cast<TForm*>(component)) {
      ::ShowWindow(form->Handle().hwnd(), SW_HIDE);
    }
  }
  // Wakes the message loop, which then ends.
  ::PostQuitMessage(0);
}

}  // namespace platform

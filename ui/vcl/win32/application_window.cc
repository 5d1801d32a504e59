// The application's window, as classic Windows programs have it: a window
// of no size, never seen itself, that owns the main form and stands for the
// program on the taskbar and in Alt+Tab with the program's title and icon.
// The forms, being owned, have no taskbar button of their own. Minimising
// the main form hides the forms and minimises this window; its taskbar
// button brings them back, and closing it closes the main form. The
// session ending while a conversion has files at stake is a request to end
// (pelkonv/end_request.h): every modal window goes as its cancel, the
// question answering "Anuluj", and the run cleans up and ends the process.

#include <string_view>
#include <vector>

#include "conversion/text/wide_text.h"
#include "pelkonv/end_request.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/win32/handles.h"

namespace {

constexpr wchar_t kApplicationClass[] = L"PelkonvApplication";
// The resource id of the program's icon (windows/program.rc.in).
constexpr WORD kIconId = 1;

// The forms that minimising hid, to be shown again when it is restored.
// (The system hides owned windows with their minimised owner too, but a
// window manager under Wine may keep a form iconified of its own.)
std::vector<HWND> hiddenForms;

void ShowHiddenForms() {
  for (const HWND form : hiddenForms) {
    if (::IsWindow(form) != FALSE) ::ShowWindow(form, SW_SHOWNA);
  }
  hiddenForms.clear();
}

// The boxes and the system's dialogs (class "#32770") take IDCANCEL, as
// Escape; the forms shown modal are hidden, which ends their loops.
BOOL CALLBACK CancelModalWindow(HWND window, LPARAM /*unused*/) {
  if (::IsWindowVisible(window) == FALSE) return TRUE;
  wchar_t name[16] = {};
  ::GetClassNameW(window, name, 16);
  if (std::wstring_view(name) == L"#32770") {
    ::PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    return TRUE;
  }
  for (TComponent* component : Application->Components()) {
    const auto* form = dynamic_cast<TForm*>(component);
    if (form != nullptr && form->Handle().hwnd() == window &&
        form->Handle().modal) {
      ::ShowWindow(window, SW_HIDE);
    }
  }
  return TRUE;
}

LRESULT CALLBACK ApplicationProc(HWND window, UINT message, WPARAM wParam,
                                 LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      if (Application->MainForm != nullptr) {
        Dispatch([] { Application->MainForm->Close(); });
      }
      return 0;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
      if ((message == WM_QUERYENDSESSION || wParam != FALSE) &&
          pelkonv::RequestEnd()) {
        ::EnumThreadWindows(::GetCurrentThreadId(), CancelModalWindow, 0);
      }
      return message == WM_QUERYENDSESSION ? TRUE : 0;
    case WM_SIZE:
      if (wParam == SIZE_RESTORED) ShowHiddenForms();
      return ::DefWindowProcW(window, message, wParam, lParam);
    case WM_ACTIVATE:
      // The activation goes on to the window of the program that had it
      // last: a form, or a message box open over one.
      if (LOWORD(wParam) != WA_INACTIVE && ::IsIconic(window) == FALSE) {
        const HWND last = ::GetLastActivePopup(window);
        if (last != window && ::IsWindowVisible(last) != FALSE &&
            ::IsWindowEnabled(last) != FALSE) {
          ::SetActiveWindow(last);
        }
      }
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

HWND CreateApplicationWindow() {
  WNDCLASSEXW windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = ApplicationProc;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hIcon = ProgramIcon(false);
  windowClass.hIconSm = ProgramIcon(true);
  windowClass.lpszClassName = kApplicationClass;
  // In the middle of the primary screen, where minimising seems to go.
  const HWND window = ::CreateWindowExW(
      0, MAKEINTATOM(::RegisterClassExW(&windowClass)),
      pelkonv::WideFromUtf8(Application->Title).c_str(),
      WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
      ::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2,
      0, 0, nullptr, nullptr, windowClass.hInstance, nullptr);
  return window;
}

}  // namespace

HICON ProgramIcon(bool small) {
  const auto load = [](int width, int height) {
    return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr),
                                           MAKEINTRESOURCEW(kIconId),
                                           IMAGE_ICON, width, height, 0));
  };
  static const HICON large =
      load(::GetSystemMetrics(SM_CXICON), ::GetSystemMetrics(SM_CYICON));
  static const HICON smallIcon =
      load(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
  return small ? smallIcon : large;
}

HWND ApplicationWindow() {
  static const HWND window = CreateApplicationWindow();
  return window;
}

void ShowApplicationWindow() {
  ::ShowWindow(ApplicationWindow(), SW_SHOWNOACTIVATE);
}

void MinimiseApplication() {
  for (TComponent* component : Application->Components()) {
    const auto* form = dynamic_cast<TForm*>(component);
    if (form == nullptr) continue;
    const HWND window = form->Handle().hwnd();
    if (::IsWindowVisible(window) != FALSE) {
      ::ShowWindow(window, SW_HIDE);
      hiddenForms.push_back(window);
    }
  }
  ::ShowWindow(ApplicationWindow(), SW_MINIMIZE);
}

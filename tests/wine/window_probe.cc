// What the window system knows of a window of Pelkonv.exe, for the Wine
// window test: window_probe TITLE prints, for the top-level window titled
// TITLE, one "name: values" line each:
//   window: its border buttons, whether it is maximised, its client size
//   owner: the window that owns it, the one the taskbar shows
//   control: each child window's class, text and place in the client area
// and exits with 1 when there is no such window. window_probe --maximise
// TITLE first clicks the window's maximise button, as far as the window
// learns (under Wine the window manager's button cannot maximise a window
// without a sizing border).

#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
// After <windows.h>.
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const std::wstring& text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr,
                                         0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, bytes.data(), size,
                        nullptr, nullptr);
  bytes.resize(bytes.size() - 1);
  return bytes;
}

std::string Text(HWND window) {
  wchar_t text[256] = {};
  ::GetWindowTextW(window, text, 256);
  return Utf8(text);
}

bool HasStyle(HWND window, LONG_PTR style) {
  return (::GetWindowLongPtrW(window, GWL_STYLE) & style) == style;
}

BOOL CALLBACK PrintControl(HWND control, LPARAM form) {
  if (::GetParent(control) != reinterpret_cast<HWND>(form)) return TRUE;
  wchar_t className[64] = {};
  ::GetClassNameW(control, className, 64);
  RECT place = {};
  ::GetWindowRect(control, &place);
  ::MapWindowPoints(nullptr, reinterpret_cast<HWND>(form),
                    reinterpret_cast<POINT*>(&place), 2);
  std::printf("control: %s \"%s\" %ld,%ld %ldx%ld\n", Utf8(className).c_str(),
              Text(control).c_str(), place.left, place.top,
              place.right - place.left, place.bottom - place.top);
  return TRUE;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  const bool maximise =
      count == 3 && std::wstring(arguments[1]) == L"--maximise";
  if (count != 2 && !maximise) {
    std::fprintf(stderr, "usage: window_probe [--maximise] TITLE\n");
    return 2;
  }
  const HWND window = ::FindWindowW(nullptr, arguments[count - 1]);
  if (window == nullptr) return 1;
  if (maximise) ::SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);

  RECT client = {};
  ::GetClientRect(window, &client);
  std::printf(
      "window: maximizebox=%d thickframe=%d maximized=%d client=%ldx%ld\n",
      HasStyle(window, WS_MAXIMIZEBOX), HasStyle(window, WS_THICKFRAME),
      ::IsZoomed(window) != FALSE, client.right, client.bottom);

  const HWND owner = ::GetWindow(window, GW_OWNER);
  if (owner != nullptr) {
    RECT frame = {};
    ::GetWindowRect(owner, &frame);
    const LONG_PTR exStyle = ::GetWindowLongPtrW(owner, GWL_EXSTYLE);
    std::printf(
        "owner: \"%s\" visible=%d owned=%d toolwindow=%d size=%ldx%ld\n",
        Text(owner).c_str(), ::IsWindowVisible(owner) != FALSE,
        ::GetWindow(owner, GW_OWNER) != nullptr,
        (exStyle & WS_EX_TOOLWINDOW) != 0, frame.right - frame.left,
        frame.bottom - frame.top);
  } else {
    std::printf("owner: none\n");
  }
  ::EnumChildWindows(window, PrintControl, reinterpret_cast<LPARAM>(window));
  ::LocalFree(arguments);
  return 0;
}

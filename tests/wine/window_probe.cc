// What the window system knows of a window of Pelkonv.exe, for the Wine
// window test: window_probe TITLE prints, for the top-level window titled
// TITLE, one "name: values" line each:
//   window: its border buttons, whether it is maximised, its client size
//   owner: the window that owns it, the one the taskbar shows
//   control: each child window's class, text and place in the client area
// and exits with 1 when there is no such window. window_probe --maximise
// TITLE first clicks the window's maximise button, as far as the window
// learns (under Wine the window manager's button cannot maximise a window
// without a sizing border). window_probe --state TITLE prints instead what
// the controls hold, read through their own messages:
//   list: count=N current=I selected=I,J,...   (a list view)
//   combo: index=I text=TEXT                    (a drop-down list)
//   edit: line=N TEXT                           (each line of an edit field)
//   focus: CLASS TEXT                           (the control with the focus)
//   default: TEXT                               (the default push button)
//   radio: checked=0|1 TEXT                     (each radio button)
// and window_probe --focus TITLE CLASS gives the focus to the window's
// first control of that class, as a click does.

#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
// After <windows.h>.
#include <commctrl.h>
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

std::string ClassOf(HWND window) {
  wchar_t className[64] = {};
  ::GetClassNameW(window, className, 64);
  return Utf8(className);
}

// The whole text of a control, however long.
std::wstring LongText(HWND window) {
  const auto length = ::SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::SendMessageW(window, WM_GETTEXT, text.size(),
                     reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

void PrintList(HWND list) {
  const auto count = ::SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
  const auto current = ::SendMessageW(list, LVM_GETNEXTITEM,
                                      static_cast<WPARAM>(-1), LVNI_FOCUSED);
  std::string selected;
  LRESULT item = -1;
  while ((item = ::SendMessageW(list, LVM_GETNEXTITEM,
                                static_cast<WPARAM>(item), LVNI_SELECTED)) >=
         0) {
    if (!selected.empty()) selected += ',';
    selected += std::to_string(item);
  }
  std::printf("list: count=%ld current=%ld selected=%s\n",
              static_cast<long>(count), static_cast<long>(current),
              selected.empty() ? "none" : selected.c_str());
}

void PrintEdit(HWND edit) {
  const std::wstring text = LongText(edit);
  std::size_t start = 0;
  for (int line = 0; start <= text.size(); ++line) {
    std::size_t end = text.find(L"\r\n", start);
    if (end == std::wstring::npos) end = text.size();
    std::printf("edit: line=%d %s\n", line,
                Utf8(text.substr(start, end - start)).c_str());
    start = end + 2;
  }
}

BOOL CALLBACK PrintState(HWND control, LPARAM form) {
  const std::string kind = ClassOf(control);
  const LONG_PTR type = ::GetWindowLongPtrW(control, GWL_STYLE) & 0x0F;
  // Radio buttons, in their frames too.
  if (kind == "Button" &&
      (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON)) {
    std::printf("radio: checked=%d %s\n",
                ::SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED,
                Text(control).c_str());
    return TRUE;
  }
  if (::GetParent(control) != reinterpret_cast<HWND>(form)) return TRUE;
  if (kind == "SysListView32") {
    PrintList(control);
  } else if (kind == "ComboBox") {
    std::printf("combo: index=%ld text=%s\n",
                static_cast<long>(::SendMessageW(control, CB_GETCURSEL, 0, 0)),
                Utf8(LongText(control)).c_str());
  } else if (kind == "Edit") {
    PrintEdit(control);
  } else if (kind == "Button" && type == BS_DEFPUSHBUTTON) {
    std::printf("default: %s\n", Text(control).c_str());
  }
  return TRUE;
}

// The focus of the window's thread, which may be another process's.
void PrintFocus(HWND window) {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
  if (!::GetGUIThreadInfo(thread, &info) || info.hwndFocus == nullptr) {
    std::printf("focus: none\n");
    return;
  }
  std::printf("focus: %s %s\n", ClassOf(info.hwndFocus).c_str(),
              Text(info.hwndFocus).c_str());
}

struct Search {
  std::wstring className;
  HWND found = nullptr;
};

BOOL CALLBACK FindControl(HWND control, LPARAM search) {
  auto& wanted = *reinterpret_cast<Search*>(search);
  wchar_t className[64] = {};
  ::GetClassNameW(control, className, 64);
  if (wanted.className != className) return TRUE;
  wanted.found = control;
  return FALSE;
}

// The focus can be set only from the thread whose input the window takes,
// which the probe joins for that.
int Focus(HWND window, const wchar_t* className) {
  Search search{className};
  ::EnumChildWindows(window, FindControl, reinterpret_cast<LPARAM>(&search));
  if (search.found == nullptr) return 1;
  const DWORD own = ::GetCurrentThreadId();
  const DWORD thread = ::GetWindowThreadProcessId(window, nullptr);
  ::AttachThreadInput(own, thread, TRUE);
  ::SetFocus(search.found);
  ::AttachThreadInput(own, thread, FALSE);
  return 0;
}

}  // namespace

int main() {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  const bool maximise =
      count == 3 && std::wstring(arguments[1]) == L"--maximise";
  const bool state = count == 3 && std::wstring(arguments[1]) == L"--state";
  if (count == 4 && std::wstring(arguments[1]) == L"--focus") {
    const HWND window = ::FindWindowW(nullptr, arguments[2]);
    return window == nullptr ? 1 : Focus(window, arguments[3]);
  }
  if (count != 2 && !maximise && !state) {
    std::fprintf(stderr,
                 "usage: window_probe [--maximise|--state] TITLE\n"
                 "       window_probe --focus TITLE CLASS\n");
    return 2;
  }
  const HWND window = ::FindWindowW(nullptr, arguments[count - 1]);
  if (window == nullptr) return 1;
  if (state) {
    ::EnumChildWindows(window, PrintState, reinterpret_cast<LPARAM>(window));
    PrintFocus(window);
    ::LocalFree(arguments);
    return 0;
  }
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

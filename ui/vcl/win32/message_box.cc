// The message box on Win32: a dialog of our own in the manner of the
// system's, sized to its text, so that its lines stay whole at every dpi
// (the system's box wraps again lines it finds too wide, by a measure of its
// own). Only lines wider than three quarters of the monitor are wrapped,
// after a path separator or space where they can. The system's icon and
// sound, the text in the system's message font, one OK button or the
// buttons of a question, each with its letter; Enter clicks the default
// button, Space the focused one, Escape and closing choose the cancelling
// one, and Ctrl+C copies the box as the system's box does. Owned by the main
// form and modal to the whole program. A button with an action runs it and
// leaves the box open. The layer's clipboard is written here too.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "conversion/text/wide_text.h"
#include "ui/vcl/alt_letters.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/scaling.h"
#include "ui/vcl/text_wrap.h"
#include "ui/vcl/win32/handles.h"

namespace {

// The system's icon and sound for each of the layer's icons.
struct BoxIcon {
  LPCWSTR icon;
  UINT sound;
};
const BoxIcon kIcons[] = {
    /* miError */ {IDI_HAND, MB_ICONHAND},
    /* miInformation */ {IDI_ASTERISK, MB_ICONASTERISK},
    /* miWarning */ {IDI_EXCLAMATION, MB_ICONEXCLAMATION},
};

// Geometry of the box, in pixels of a 96-dpi screen.
constexpr int kMargin = 11;
constexpr int kTextGap = 12;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
// Beside a button's caption, and between two buttons.
constexpr int kButtonPadding = 8;
constexpr int kButtonGap = 6;
// What a title bar holds beside its caption: the icon and the buttons.
constexpr int kTitleBarExtra = 100;
// The widest box, as a share of its monitor's work area.
constexpr int kMaxWidthShare = 3;
constexpr int kMaxWidthShares = 4;
constexpr int kTextId = 100;
// The buttons' ids, in their order; 1 and 2 are the system's Enter and
// Escape commands.
constexpr int kFirstButtonId = 200;

// The program's other visible windows are disabled while a box is open and
// enabled again when it closes.
class TOtherWindowsDisabled {
 public:
  explicit TOtherWindowsDisabled(HWND owner) : owner_(owner) {
    ::EnumThreadWindows(::GetCurrentThreadId(), Disable,
                        reinterpret_cast<LPARAM>(this));
  }
  TOtherWindowsDisabled(const TOtherWindowsDisabled&) = delete;
  TOtherWindowsDisabled& operator=(const TOtherWindowsDisabled&) = delete;
  ~TOtherWindowsDisabled() {
    for (HWND window : disabled_) {
      if (::IsWindow(window)) ::EnableWindow(window, TRUE);
    }
  }

 private:
  static BOOL CALLBACK Disable(HWND window, LPARAM self) {
    auto* that = reinterpret_cast<TOtherWindowsDisabled*>(self);
    if (window != that->owner_ && ::IsWindowVisible(window) &&
        ::IsWindowEnabled(window)) {
      ::EnableWindow(window, FALSE);
      that->disabled_.push_back(window);
    }
    return TRUE;
  }

  HWND owner_;
  std::vector<HWND> disabled_;
};

// The box belongs to the main form while that is on screen. Not to the
// active window: a progress window closed just before is freed while the box
// is open, and would take an owned box with it.
HWND BoxOwner() {
  const TForm* main = Application->MainForm;
  if (main == nullptr) return nullptr;
  const HWND window = main->Handle().hwnd();
  return ::IsWindowVisible(window) ? window : nullptr;
}

struct Box {
  std::string text;  // as given, lines ending in LF
  std::wstring caption;
  pelkonv::TMessageIcon icon;
  HFONT font = nullptr;
  std::vector<std::wstring> buttons;  // "&" before each letter
  std::vector<std::wstring> plainButtons;  // the same without the "&"
  std::wstring buttonRow;  // as the clipboard lists them
  int defaultButton = 0;
  int cancelButton = 0;
  // A button's action, which leaves the box open; empty: it closes it.
  std::vector<std::function<void()>> actions;
};

// "\n" as "\r\n", as Windows' controls and clipboard take line ends.
std::wstring WindowsLines(const std::string& text) {
  std::wstring lines;
  for (const wchar_t c : pelkonv::WideFromUtf8(text)) {
    if (c == L'\n') lines += L'\r';
    lines += c;
  }
  return lines;
}

void PutOnClipboard(HWND window, const std::wstring& text) {
  if (!::OpenClipboard(window)) return;
  ::EmptyClipboard();
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    std::copy_n(text.c_str(), text.size() + 1,
                static_cast<wchar_t*>(::GlobalLock(memory)));
    ::GlobalUnlock(memory);
    if (::SetClipboardData(CF_UNICODETEXT, memory) == nullptr) {
      ::GlobalFree(memory);
    }
  }
  ::CloseClipboard();
}

// The buttons, one of which has the focus, copy the box on Ctrl+C.
WNDPROC systemButtonProc = nullptr;

LRESULT CALLBACK BoxButtonProc(HWND button, UINT message, WPARAM wParam,
                               LPARAM lParam) {
  if (message == WM_KEYDOWN && wParam == 'C' &&
      (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
    const HWND box = ::GetParent(button);
    const auto* data =
        reinterpret_cast<const Box*>(::GetWindowLongPtrW(box, DWLP_USER));
    const std::wstring line = L"---------------------------\r\n";
    PutOnClipboard(box, line + data->caption + L"\r\n" + line +
                             WindowsLines(data->text) + L"\r\n" + line +
                             data->buttonRow + L"\r\n" + line);
    return 0;
  }
  return ::CallWindowProcW(systemButtonProc, button, message, wParam, lParam);
}

SIZE TextExtent(HDC context, const std::wstring& text) {
  RECT rect = {0, 0, 0, 0};
  ::DrawTextW(context, text.c_str(), static_cast<int>(text.size()), &rect,
              DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  return {rect.right, rect.bottom};
}

HWND AddControl(HWND box, const wchar_t* windowClass, const wchar_t* text,
                DWORD style, int id, HFONT font) {
  const HWND control = ::CreateWindowExW(
      0, windowClass, text, WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, box,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

// Lays the box out around its text and puts it in the middle of the
// monitor of its owner, or of the active window.
void LayOut(HWND box, Box& data) {
  HWND beside = ::GetWindow(box, GW_OWNER);
  if (beside == nullptr) beside = ::GetActiveWindow();
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof monitor;
  ::GetMonitorInfoW(::MonitorFromWindow(beside, MONITOR_DEFAULTTOPRIMARY),
                    &monitor);
  const RECT& area = monitor.rcWork;

  const int margin = Scaled(kMargin);
  const int iconSize = ::GetSystemMetrics(SM_CXICON);
  const int buttonW = Scaled(kButtonWidth);
  const int buttonH = Scaled(kButtonHeight);
  const int textX = margin + iconSize + Scaled(kTextGap);
  const int maxWidth =
      (area.right - area.left) * kMaxWidthShare / kMaxWidthShares;

  const HDC context = ::GetDC(box);
  const HGDIOBJ previous = ::SelectObject(context, data.font);
  const std::wstring text = WindowsLines(WrappedText(
      data.text, maxWidth - textX - margin, [context](const std::string& s) {
        return static_cast<int>(
            TextExtent(context, pelkonv::WideFromUtf8(s)).cx);
      }));
  const SIZE textSize = TextExtent(context, text);
  const SIZE captionSize = TextExtent(context, data.caption);
  std::vector<int> buttonWidths;
  int rowWidth = 0;
  for (const std::wstring& caption : data.plainButtons) {
    buttonWidths.push_back(std::max<int>(
        buttonW, TextExtent(context, caption).cx +
                     2 * Scaled(kButtonPadding)));
    rowWidth += buttonWidths.back() + (rowWidth > 0 ? Scaled(kButtonGap) : 0);
  }
  ::SelectObject(context, previous);
  ::ReleaseDC(box, context);

  const int bodyH = std::max<int>(textSize.cy, iconSize);
  const int width = std::max<int>({textX + textSize.cx + margin,
                                   rowWidth + 2 * margin,
                                   Scaled(kTitleBarExtra) + captionSize.cx});
  const int height = margin + bodyH + margin + buttonH + margin;

  const HWND icon = AddControl(box, L"STATIC", nullptr, SS_ICON, -1, data.font);
  ::SendMessageW(icon, STM_SETICON,
                 reinterpret_cast<WPARAM>(::LoadImageW(
                     nullptr, kIcons[data.icon].icon, IMAGE_ICON, iconSize,
                     iconSize, LR_SHARED)),
                 0);
  ::MoveWindow(icon, margin, margin, iconSize, iconSize, FALSE);
  const HWND label = AddControl(box, L"STATIC", text.c_str(),
                                SS_LEFT | SS_NOPREFIX, kTextId, data.font);
  ::MoveWindow(label, textX, margin + (bodyH - textSize.cy) / 2, textSize.cx,
               textSize.cy, FALSE);
  int buttonX = (width - rowWidth) / 2;
  for (std::size_t i = 0; i < data.buttons.size(); ++i) {
    const int id = kFirstButtonId + static_cast<int>(i);
    const bool isDefault = static_cast<int>(i) == data.defaultButton;
    const HWND button = AddControl(
        box, L"BUTTON", data.buttons[i].c_str(),
        WS_TABSTOP | (i == 0 ? WS_GROUP : 0) |
            (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
        id, data.font);
    ::MoveWindow(button, buttonX, height - margin - buttonH, buttonWidths[i],
                 buttonH, FALSE);
    buttonX += buttonWidths[i] + Scaled(kButtonGap);
    const auto previousProc = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
        button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(BoxButtonProc)));
    if (systemButtonProc == nullptr) systemButtonProc = previousProc;
    if (isDefault) {
      ::SendMessageW(box, DM_SETDEFID, static_cast<WPARAM>(id), 0);
      ::SetFocus(button);
    }
  }

  RECT frame = {0, 0, width, height};
  ::AdjustWindowRectEx(
      &frame, static_cast<DWORD>(::GetWindowLongW(box, GWL_STYLE)), FALSE,
      static_cast<DWORD>(::GetWindowLongW(box, GWL_EXSTYLE)));
  const int frameW = frame.right - frame.left;
  const int frameH = frame.bottom - frame.top;
  ::SetWindowPos(box, nullptr,
                 area.left + (area.right - area.left - frameW) / 2,
                 area.top + (area.bottom - area.top - frameH) / 2, frameW,
                 frameH, SWP_NOZORDER);
}

INT_PTR CALLBACK BoxProc(HWND box, UINT message, WPARAM wParam,
                         LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      auto* data = reinterpret_cast<Box*>(lParam);
      ::SetWindowLongPtrW(box, DWLP_USER, lParam);
      ::SetWindowTextW(box, data->caption.c_str());
      LayOut(box, *data);
      ::MessageBeep(kIcons[data->icon].sound);
      // Screen readers read it as they read the system's boxes.
      ::NotifyWinEvent(EVENT_SYSTEM_ALERT, box, OBJID_CLIENT, CHILDID_SELF);
      return FALSE;  // the focus is on the default button
    }
    case WM_COMMAND: {
      const auto* data =
          reinterpret_cast<const Box*>(::GetWindowLongPtrW(box, DWLP_USER));
      const int id = LOWORD(wParam);
      const int count = static_cast<int>(data->buttons.size());
      if (id >= kFirstButtonId && id < kFirstButtonId + count) {
        const auto index = static_cast<std::size_t>(id - kFirstButtonId);
        if (index < data->actions.size() && data->actions[index]) {
          Dispatch(data->actions[index]);
          // Back in the box, the button keeps the focus and becomes the
          // default, as a button the focus moves to does: Enter clicks
          // it again.
          ::SendMessageW(box, WM_NEXTDLGCTL,
                         reinterpret_cast<WPARAM>(::GetDlgItem(box, id)),
                         TRUE);
        } else {
          ::EndDialog(box, id - kFirstButtonId);
        }
      } else if (id == IDOK) {
        ::EndDialog(box, data->defaultButton);
      } else if (id == IDCANCEL) {
        ::EndDialog(box, data->cancelButton);
      } else {
        return FALSE;
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}

// A dialog with no controls of its own: the box adds them as it opens.
struct alignas(4) BoxTemplate {
  DLGTEMPLATE header;
  WORD menu = 0, windowClass = 0, title = 0;
};

}  // namespace

int platform::ShowQuestionBox(
    const std::string& Text, const std::string& Caption,
    pelkonv::TMessageIcon Icon, const std::vector<std::string>& Buttons,
    int DefaultButton, int CancelButton,
    const std::vector<std::function<void()>>& Actions) {
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics,
                          0);
  Box data = {Text, pelkonv::WideFromUtf8(Caption), Icon,
              ::CreateFontIndirectW(&metrics.lfMessageFont), {}, {}, {},
              DefaultButton, CancelButton, Actions};
  for (const std::string& caption : Buttons) {
    data.buttons.push_back(pelkonv::WideFromUtf8(caption));
    data.plainButtons.push_back(pelkonv::WideFromUtf8(WithoutAltMark(caption)));
  }
  data.buttonRow = pelkonv::WideFromUtf8(ButtonRow(Buttons));
  BoxTemplate dialog = {};
  dialog.header.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
  const HWND owner = BoxOwner();
  const TOtherWindowsDisabled disabled(owner);
  const TBoxIcon icon;
  const INT_PTR chosen = ::DialogBoxIndirectParamW(
      ::GetModuleHandleW(nullptr), &dialog.header, owner, BoxProc,
      reinterpret_cast<LPARAM>(&data));
  ::DeleteObject(data.font);
  return chosen >= 0 && chosen < static_cast<INT_PTR>(Buttons.size())
             ? static_cast<int>(chosen)
             : CancelButton;
}

void platform::ShowMessageBox(const std::string& Text,
                              const std::string& Caption,
                              pelkonv::TMessageIcon Icon) {
  ShowQuestionBox(Text, Caption, Icon, {"OK"}, 0, 0, {});
}

void platform::CopyToClipboard(const std::string& Text) {
  PutOnClipboard(::GetActiveWindow(), WindowsLines(Text));
}

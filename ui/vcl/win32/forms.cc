#include "ui/vcl/forms.h"

#include <vector>

#include "conversion/text/wide_text.h"
#include "ui/vcl/comctrls.h"
#include "ui/vcl/controls.h"
#include "ui/vcl/extctrls.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/stdctrls.h"
#include "ui/vcl/win32/handles.h"

namespace {

constexpr wchar_t kFormClass[] = L"PelkonvForm";
// Posted by Release: the form is freed when the message arrives.
constexpr UINT kReleaseMessage = WM_APP + 1;
// A single, fixed border with the system menu, minimise and maximise.
constexpr DWORD kFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// The command id the system's keyboard handling sends for Enter (IDOK);
// Escape sends IDCANCEL, which nothing answers.
constexpr WORD kEnterId = 1;
constexpr WORD kEscapeId = 2;
// A sizeable border, with the rest of a fixed one's.
constexpr DWORD kSizeableStyle = kFormStyle | WS_THICKFRAME;

TButton* CancelButton(const TForm& form) {
  for (TComponent* component : form.Components()) {
    auto* button = dynamic_cast<TButton*>(component);
    if (button != nullptr && button->Cancel) return button;
  }
  return nullptr;
}

TButton* DefaultButton(const TForm& form) {
  for (TComponent* component : form.Components()) {
    auto* button = dynamic_cast<TButton*>(component);
    if (button != nullptr && button->Default) return button;
  }
  return nullptr;
}

void OnCommand(HWND form, WORD id, WORD code, HWND control) {
  if (control != nullptr) {
    TControl* sender = ControlOf(control);
    // A drop-down list's choice, by the mouse or the arrows.
    if (auto* combo = dynamic_cast<TComboBox*>(sender)) {
      if (code == CBN_SELCHANGE) combo->Change();
      return;
    }
    if (code != BN_CLICKED) return;
    TControl* clicked = sender;
    if (auto* radio = dynamic_cast<TRadioButton*>(clicked)) {
      SyncRadioTabStops(FormOf(form));
      if (radio->Checked()) radio->Click();
    } else {
      ClickButton(clicked);
    }
    return;
  }
  // Enter: a focused button is clicked, and on a radio button the form's
  // default button. Escape clicks the form's cancel button, where it has
  // one.
  if (id == kEnterId) {
    TControl* focused = ControlOf(::GetFocus());
    if (dynamic_cast<TRadioButton*>(focused) != nullptr) {
      focused = DefaultButton(*FormOf(form));
    }
    ClickButton(focused);
  }
  if (id == kEscapeId) ClickButton(CancelButton(*FormOf(form)));
}

// The first of the files dropped onto the form.
void OnDropFiles(TForm& form, HDROP drop) {
  const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
  std::wstring name(length + 1, L'\0');
  ::DragQueryFileW(drop, 0, name.data(), length + 1);
  name.resize(length);
  ::DragFinish(drop);
  if (length > 0) form.DropFile(pelkonv::Utf8FromWide(name));
}

LRESULT CALLBACK FormProc(HWND window, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  TForm* form = FormOf(window);
  if (form == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_COMMAND:
      OnCommand(window, LOWORD(wParam), HIWORD(wParam),
                reinterpret_cast<HWND>(lParam));
      return 0;
    case WM_ACTIVATE:
      // The focus leaves with the activation and comes back with it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        const HWND focus = ::GetFocus();
        if (focus != nullptr && ::IsChild(window, focus)) {
          form->Handle().savedFocus = focus;
        }
      } else if (form->Handle().savedFocus != nullptr &&
                 ::IsWindow(form->Handle().savedFocus)) {
        ::SetFocus(form->Handle().savedFocus);
      }
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (auto* list = dynamic_cast<TListView*>(ControlOf(header->hwndFrom))) {
        return NotifyList(*list, *header);
      }
      return 0;
    }
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) {
        form->Resize();
        // Controls moved into what was outside the window are drawn anew
        // whole, not only where the window grew.
        ::RedrawWindow(window, nullptr, nullptr,
                       RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      }
      return 0;
    case WM_GETMINMAXINFO:
      if (form->Handle().minWidth > 0) {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        RECT frame = {0, 0, form->Handle().minWidth, form->Handle().minHeight};
        ::AdjustWindowRectEx(&frame, kSizeableStyle, FALSE, 0);
        limits->ptMinTrackSize = {frame.right - frame.left,
                                  frame.bottom - frame.top};
        return 0;
      }
      return ::DefWindowProcW(window, message, wParam, lParam);
    case WM_DROPFILES:
      OnDropFiles(*form, reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_CLOSE:
      Dispatch([form] { form->Close(); });
      return 0;
    case WM_SYSCOMMAND:
      // The main form minimises the program (application_window.cc).
      if ((wParam & 0xFFF0) == SC_MINIMIZE && form == Application->MainForm) {
        MinimiseApplication();
        return 0;
      }
      return ::DefWindowProcW(window, message, wParam, lParam);
    case kReleaseMessage:
      delete form;
      return 0;
    default:
      return ::DefWindowProcW(window, message, wParam, lParam);
  }
}

ATOM FormClass() {
  static const ATOM atom = [] {
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = FormProc;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hIcon = ProgramIcon(false);
    windowClass.hIconSm = ProgramIcon(true);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kFormClass;
    return ::RegisterClassExW(&windowClass);
  }();
  return atom;
}

bool IsArrow(WPARAM key) {
  return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN;
}

// An arrow key pressed on a control of the form; false when it is left to
// the control.
bool HandleArrow(TForm& form, const MSG& msg) {
  if (msg.message != WM_KEYDOWN || !IsArrow(msg.wParam)) return false;
  return form.SelectByArrow(ControlOf(msg.hwnd),
                            msg.wParam == VK_RIGHT || msg.wParam == VK_DOWN);
}

// The group of radio buttons a control belongs to: its frame's for a radio
// button in one, else the form's (nullptr), with the controls that are no
// radio buttons.
const TRadioGroup* RadioGroupOf(const TControl& control) {
  const auto* radio = dynamic_cast<const TRadioButton*>(&control);
  return radio != nullptr ? radio->Group() : nullptr;
}

// The system's keyboard handling follows the windows' Z order, so that is
// made the tab order. A label goes right before the control it names: the
// system takes a control's accessible name from the label before it. Each
// run of controls of one radio group starts with WS_GROUP, so that a radio
// button unchecks only its own group's.
void StackInTabOrder(const TForm& form) {
  HWND previous = HWND_TOP;
  const TRadioGroup* group = nullptr;
  const auto stack = [&previous, &group](const TControl& control) {
    const HWND window = control.Handle().hwnd();
    ::SetWindowPos(window, previous, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    const LONG style = ::GetWindowLongW(window, GWL_STYLE) & ~WS_GROUP;
    const bool starts = RadioGroupOf(control) != group;
    ::SetWindowLongW(window, GWL_STYLE, starts ? style | WS_GROUP : style);
    group = RadioGroupOf(control);
    previous = window;
  };
  const std::vector<TControl*> controls = form.ControlsInTabOrder();
  for (const TControl* control : controls) {
    const auto* label = dynamic_cast<const TLabel*>(control);
    if (label != nullptr && label->FocusControl() != nullptr) continue;
    for (const TControl* other : controls) {
      const auto* namer = dynamic_cast<const TLabel*>(other);
      if (namer != nullptr && namer->FocusControl() == control) stack(*namer);
    }
    stack(*control);
  }
}

// The top left corner of the whole monitor (not its work area) that holds
// the active window, or else the main form.
POINT ActiveMonitorCorner() {
  HWND active = ::GetActiveWindow();
  if (active == nullptr && Application->MainForm != nullptr) {
    active = Application->MainForm->Handle().hwnd();
  }
  MONITORINFO info = {};
  info.cbSize = sizeof info;
  ::GetMonitorInfoW(::MonitorFromWindow(active, MONITOR_DEFAULTTOPRIMARY),
                    &info);
  return {info.rcMonitor.left, info.rcMonitor.top};
}

// Drops the keyboard and mouse input that waits for the program's windows,
// over their controls and their frames alike, leaving paint and posted
// messages where they are.
void DropWaitingInput() {
  MSG msg;
  while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE | PM_QS_INPUT)) {
    // The quit message comes whatever is asked for; it stays for the loop.
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
  }
}

}  // namespace

// --- TFormHandle

TFormHandle::TFormHandle(TForm* form) : form_(form) {
  const TForm* main = Application->MainForm;
  const HWND owner =
      main != nullptr ? main->Handle().hwnd() : ApplicationWindow();
  hwnd_ = ::CreateWindowExW(0, MAKEINTATOM(FormClass()), L"", kFormStyle,
                            CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, owner, nullptr,
                            ::GetModuleHandleW(nullptr), nullptr);
  ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(form));
}

TFormHandle::~TFormHandle() {
  ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  ::DestroyWindow(hwnd_);
}

TForm* FormOf(HWND window) {
  if (window == nullptr ||
      ::GetClassLongPtrW(window, GCW_ATOM) != FormClass()) {
    return nullptr;
  }
  return reinterpret_cast<TForm*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
}

// The form's OnKeyDown sees a key pressed on its controls first.
bool OfferedToForm(TForm& form, const MSG& msg) {
  if (msg.message != WM_KEYDOWN || !form.OnKeyDown) return false;
  auto key = static_cast<unsigned short>(msg.wParam);
  TShiftState shift;
  shift.Shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
  shift.Ctrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
  shift.Alt = (::GetKeyState(VK_MENU) & 0x8000) != 0;
  form.KeyDown(ControlOf(msg.hwnd), key, shift);
  return key == 0;
}

bool HandleFormKeys(MSG& msg) {
  if (msg.message < WM_KEYFIRST || msg.message > WM_KEYLAST) return false;
  const HWND root = ::GetAncestor(msg.hwnd, GA_ROOT);
  TForm* form = FormOf(root);
  if (form == nullptr) return false;
  return OfferedToForm(*form, msg) || HandleArrow(*form, msg) ||
         HandleListKey(msg) || ::IsDialogMessageW(root, &msg);
}

// --- TForm

TForm::TForm(TComponent* Owner)
    : TComponent(Owner), handle_(std::make_unique<TFormHandle>(this)) {}

TForm::~TForm() {
  // The controls' windows go first, then the form's.
  DestroyComponents();
  handle_.reset();
}

void TForm::SetCaption(const std::string& Caption) {
  ::SetWindowTextW(handle_->hwnd(), pelkonv::WideFromUtf8(Caption).c_str());
}

void platform::SetClientArea(TFormHandle& Form, int Width, int Height) {
  RECT frame = {0, 0, Width, Height};
  ::AdjustWindowRectEx(
      &frame, static_cast<DWORD>(::GetWindowLongW(Form.hwnd(), GWL_STYLE)),
      FALSE, 0);
  ::SetWindowPos(Form.hwnd(), nullptr, 0, 0, frame.right - frame.left,
                 frame.bottom - frame.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The frame grows by the sizing border; the client area stays as it was.
void platform::MakeSizeable(TFormHandle& Form, int MinWidth, int MinHeight) {
  const int width = ClientAreaWidth(Form);
  const int height = ClientAreaHeight(Form);
  ::SetWindowLongW(Form.hwnd(), GWL_STYLE,
                   static_cast<LONG>(WS_CLIPCHILDREN | kSizeableStyle));
  Form.minWidth = MinWidth;
  Form.minHeight = MinHeight;
  SetClientArea(Form, width, height);
}

int platform::ClientAreaWidth(const TFormHandle& Form) {
  RECT area = {};
  ::GetClientRect(Form.hwnd(), &area);
  return area.right;
}

int platform::ClientAreaHeight(const TFormHandle& Form) {
  RECT area = {};
  ::GetClientRect(Form.hwnd(), &area);
  return area.bottom;
}

// Over the active window (a message box, say), whose owner it becomes, and
// which takes no input until the form is hidden; the messages meanwhile
// are handled here, as the program's loop handles them.
void TForm::ShowModal() {
  const HWND window = handle_->hwnd();
  const HWND over = ::GetActiveWindow();
  if (over != nullptr && over != window) {
    ::SetWindowLongPtrW(window, GWLP_HWNDPARENT,
                        reinterpret_cast<LONG_PTR>(over));
    ::EnableWindow(over, FALSE);
  }
  Show();
  handle_->modal = true;
  MSG msg;
  while (::IsWindowVisible(window)) {
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      if (got == 0) ::PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (HandleFormKeys(msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  handle_->modal = false;
  if (over != nullptr && over != window) {
    ::EnableWindow(over, TRUE);
    ::SetActiveWindow(over);
  }
}

void TForm::Show() {
  const HWND window = handle_->hwnd();
  const bool first = !handle_->shown;
  handle_->shown = true;
  if (first) {
    StackInTabOrder(*this);
    if (OnDropFile) ::DragAcceptFiles(window, TRUE);
    if (position_ == poDesigned) {
      const POINT corner = ActiveMonitorCorner();
      ::SetWindowPos(window, nullptr, corner.x + left_, corner.y + top_, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if (first && Application->MainForm == this) ShowApplicationWindow();
  ::ShowWindow(window, SW_SHOW);
  ::SetForegroundWindow(window);
  // The active control, else the first in the tab order, starts with the
  // focus.
  if (first) {
    if (ActiveControl != nullptr && ActiveControl->CanFocus()) {
      ActiveControl->SetFocus();
    } else {
      SelectNext(nullptr, true, true);
    }
  }
  ::UpdateWindow(window);
}

// The handler that repaints runs on without the message loop: input that
// came meanwhile was meant for windows that did not react, and would act
// only later, on whatever is then in front (an Enter pressed during a
// conversion would close its summary unseen).
void TForm::Repaint() {
  ::RedrawWindow(handle_->hwnd(), nullptr, nullptr,
                 RDW_UPDATENOW | RDW_ALLCHILDREN);
  DropWaitingInput();
}

void TForm::Hide() { ::ShowWindow(handle_->hwnd(), SW_HIDE); }

void TForm::Release() {
  ::PostMessageW(handle_->hwnd(), kReleaseMessage, 0, 0);
}

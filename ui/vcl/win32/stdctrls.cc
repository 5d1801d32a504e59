#include "ui/vcl/stdctrls.h"

#include <cwchar>
#include <string>

#include "conversion/text/wide_text.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/scaling.h"
#include "ui/vcl/win32/handles.h"

namespace {

std::string WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1,
                    L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return pelkonv::Utf8FromWide(text);
}

void SetWindowTextUtf8(HWND window, const std::string& text) {
  ::SetWindowTextW(window, pelkonv::WideFromUtf8(text).c_str());
}

// A file copied in a file manager (CF_HDROP) goes to the form, as a drop
// does, where the form takes files; false when the clipboard holds none.
bool PasteFile(HWND edit) {
  TForm* form = FormOf(::GetAncestor(edit, GA_ROOT));
  if (form == nullptr || !form->OnDropFile ||
      !::IsClipboardFormatAvailable(CF_HDROP) || !::OpenClipboard(edit)) {
    return false;
  }
  std::wstring name;
  if (const auto drop = static_cast<HDROP>(::GetClipboardData(CF_HDROP))) {
    const UINT length = ::DragQueryFileW(drop, 0, nullptr, 0);
    name.assign(length + 1, L'\0');
    ::DragQueryFileW(drop, 0, name.data(), length + 1);
    name.resize(length);
  }
  ::CloseClipboard();
  if (name.empty()) return false;
  form->DropFile(pelkonv::Utf8FromWide(name));
  return true;
}

// The system's edit control, with every typed character offered to
// OnKeyPress first. Enter reaches it as a character when OnKeyPress is set,
// instead of being taken by the form's keyboard handling.
WNDPROC systemEditProc = nullptr;

LRESULT CALLBACK EditProc(HWND window, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  if (message == WM_PASTE && PasteFile(window)) return 0;
  auto* edit = dynamic_cast<TEdit*>(ControlOf(window));
  if (edit != nullptr && edit->OnKeyPress) {
    if (message == WM_GETDLGCODE && lParam != 0) {
      const MSG* key = reinterpret_cast<const MSG*>(lParam);
      if (key->message == WM_KEYDOWN && key->wParam == VK_RETURN) {
        return ::CallWindowProcW(systemEditProc, window, message, wParam,
                                 lParam) |
               DLGC_WANTALLKEYS;
      }
    }
    // Characters beyond ASCII have no single byte to offer.
    if (message == WM_CHAR && wParam < 0x80) {
      char key = static_cast<char>(wParam);
      edit->OfferKey(key);
      if (key == 0) return 0;
      wParam = static_cast<unsigned char>(key);
    }
  }
  return ::CallWindowProcW(systemEditProc, window, message, wParam, lParam);
}

// Only a checked radio button is a tab stop of the system's keyboard
// handling.
void SyncRadioTabStop(HWND radio) {
  LONG style = ::GetWindowLongW(radio, GWL_STYLE) & ~WS_TABSTOP;
  if (::SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED) {
    style |= WS_TABSTOP;
  }
  ::SetWindowLongW(radio, GWL_STYLE, style);
}

std::unique_ptr<TControlHandle> NewEdit(TForm* parent) {
  auto handle = std::make_unique<TControlHandle>(
      parent, WC_EDITW, WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, true);
  const auto previous = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
      handle->hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
  if (systemEditProc == nullptr) systemEditProc = previous;
  return handle;
}

}  // namespace

void ClickButton(TControl* control) {
  if (auto* button = dynamic_cast<TButton*>(control)) button->Click();
}

void SyncRadioTabStops(TForm* form) {
  for (TComponent* component : form->Components()) {
    if (auto* radio = dynamic_cast<TRadioButton*>(component)) {
      SyncRadioTabStop(radio->Handle().hwnd());
    }
  }
}

// --- TEdit

TEdit::TEdit(TForm* Parent) : TControl(Parent, NewEdit(Parent)) {
  TabStop = true;
}

std::string TEdit::Text() const { return WindowText(Handle().hwnd()); }

void TEdit::SetText(const std::string& Text) {
  SetWindowTextUtf8(Handle().hwnd(), Text);
}

// --- TButton

TButton::TButton(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(
                           Parent, WC_BUTTONW, WS_TABSTOP | BS_PUSHBUTTON, 0,
                           true)) {
  TabStop = true;
}

void TButton::SetCaption(const std::string& Caption) {
  SetWindowTextUtf8(Handle().hwnd(), Caption);
}

// --- TRadioButton

TRadioButton::TRadioButton(TForm* Parent)
    : TControl(Parent,
               std::make_unique<TControlHandle>(Parent, WC_BUTTONW,
                                                BS_AUTORADIOBUTTON, 0, true)) {}

void TRadioButton::SetCaption(const std::string& Caption) {
  SetWindowTextUtf8(Handle().hwnd(), Caption);
}

bool TRadioButton::Checked() const {
  return ::SendMessageW(Handle().hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Checking a radio button runs its OnClick, as a click does.
void platform::SetCheckMark(TControlHandle& Radio, bool Checked) {
  const bool was =
      ::SendMessageW(Radio.hwnd(), BM_GETCHECK, 0, 0) == BST_CHECKED;
  ::SendMessageW(Radio.hwnd(), BM_SETCHECK,
                 Checked ? BST_CHECKED : BST_UNCHECKED, 0);
  SyncRadioTabStop(Radio.hwnd());
  if (Checked && !was) {
    if (auto* radio = dynamic_cast<TRadioButton*>(ControlOf(Radio.hwnd()))) {
      radio->Click();
    }
  }
}

// The system's radio buttons exclude the others of their group in the
// windows' order, which starts at a window with WS_GROUP; the form sets that
// style where a group starts as it stacks its controls (forms.cc).
void platform::JoinRadioGroup(TControlHandle& /*Radio*/,
                              TControlHandle& /*Group*/) {}

// --- TLabel

TLabel::TLabel(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(
                           Parent, WC_STATICW, SS_LEFTNOWORDWRAP, 0, false)) {}

// The label grows to the width of its caption in the dialog font, which need
// not be the font its place was measured in.
void TLabel::SetCaption(const std::string& Caption) {
  const HWND window = Handle().hwnd();
  const std::wstring text = pelkonv::WideFromUtf8(Caption);
  ::SetWindowTextW(window, text.c_str());
  const HDC context = ::GetDC(window);
  const HGDIOBJ previous =
      ::SelectObject(context, DialogFont());
  SIZE extent = {};
  ::GetTextExtentPoint32W(context, text.c_str(), static_cast<int>(text.size()),
                          &extent);
  ::SelectObject(context, previous);
  ::ReleaseDC(window, context);
  RECT place = {};
  ::GetWindowRect(window, &place);
  if (extent.cx > place.right - place.left) {
    ::SetWindowPos(window, nullptr, 0, 0, extent.cx, place.bottom - place.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// The system names an edit control by the label just before it among its
// form's windows, where the form puts it as it is first shown (see
// StackInTabOrder in forms.cc).
void platform::NameByLabel(TControlHandle& /*Control*/,
                           TControlHandle& /*Label*/) {}

// Active Accessibility takes a control's name from its window text or from
// a label before it; a control that no label names gets the name as its
// window text, which list views and the like do not show.
void platform::NameControl(TControlHandle& Control, const std::string& Name) {
  ::SetWindowTextW(Control.hwnd(), pelkonv::WideFromUtf8(Name).c_str());
}

// --- TComboBox

// The drop-down list's height beside the field's: room for a few items.
constexpr int kDropDownHeight = 160;

TComboBox::TComboBox(TForm* Parent)
    : TControl(Parent,
               std::make_unique<TControlHandle>(
                   Parent, WC_COMBOBOXW,
                   WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, true)) {
  TabStop = true;
}

void TComboBox::Clear() {
  ::SendMessageW(Handle().hwnd(), CB_RESETCONTENT, 0, 0);
}

void TComboBox::AddItem(const std::string& Item) {
  const std::wstring text = pelkonv::WideFromUtf8(Item);
  ::SendMessageW(Handle().hwnd(), CB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(text.c_str()));
}

int TComboBox::ItemIndex() const {
  return static_cast<int>(::SendMessageW(Handle().hwnd(), CB_GETCURSEL, 0, 0));
}

void TComboBox::SetItemIndex(int Index) {
  ::SendMessageW(Handle().hwnd(), CB_SETCURSEL, static_cast<WPARAM>(Index), 0);
}

// A combo box's window holds its dropped-down list too.
int DropDownExtra() { return Scaled(kDropDownHeight); }

// --- TMemo

namespace {

// The fixed-pitch face at the dialog font's height.
HFONT FixedFont() {
  static const HFONT font = [] {
    LOGFONTW face = {};
    ::GetObjectW(DialogFont(), sizeof face, &face);
    const LONG height = face.lfHeight < 0 ? face.lfHeight - 1 : face.lfHeight;
    face = {};
    face.lfHeight = height;
    face.lfCharSet = DEFAULT_CHARSET;
    face.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    std::wcsncpy(face.lfFaceName, L"Courier New", LF_FACESIZE - 1);
    return ::CreateFontIndirectW(&face);
  }();
  return font;
}

// The system's multi-line edit control keeps Tab, Enter and Escape for
// itself; here they are the form's, as in the other controls, and Ctrl+A
// selects the whole text.
WNDPROC systemMemoProc = nullptr;

LRESULT CALLBACK MemoProc(HWND window, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE:
      return ::CallWindowProcW(systemMemoProc, window, message, wParam, 0) &
             ~(DLGC_WANTTAB | DLGC_WANTALLKEYS);
    case WM_KEYDOWN:
      if (wParam == 'A' && (::GetKeyState(VK_CONTROL) & 0x8000) != 0) {
        ::SendMessageW(window, EM_SETSEL, 0, -1);
        return 0;
      }
      break;
    case WM_CHAR:
      if (wParam == 1) return 0;  // Ctrl+A's character
      break;
    default:
      break;
  }
  return ::CallWindowProcW(systemMemoProc, window, message, wParam, lParam);
}

std::unique_ptr<TControlHandle> NewMemo(TForm* parent) {
  auto handle = std::make_unique<TControlHandle>(
      parent, WC_EDITW,
      ES_MULTILINE | ES_READONLY | ES_AUTOHSCROLL | WS_HSCROLL,
      WS_EX_CLIENTEDGE, true);
  const auto previous = reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(
      handle->hwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(MemoProc)));
  if (systemMemoProc == nullptr) systemMemoProc = previous;
  ::SendMessageW(handle->hwnd(), WM_SETFONT,
                 reinterpret_cast<WPARAM>(FixedFont()), FALSE);
  return handle;
}

}  // namespace

TMemo::TMemo(TForm* Parent) : TControl(Parent, NewMemo(Parent)) {}

// Lines end in CR LF in the system's edit control.
void TMemo::SetText(const std::string& Text) {
  std::wstring lines;
  for (const wchar_t c : pelkonv::WideFromUtf8(Text)) {
    if (c == L'\n') lines += L'\r';
    lines += c;
  }
  ::SetWindowTextW(Handle().hwnd(), lines.c_str());
}

// The system's edit control draws its text in one colour; the caret line
// below marks the columns.
void TMemo::Highlight(int /*Line*/, int /*First*/, int /*Count*/) {}

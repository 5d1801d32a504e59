#include "ui/vcl/controls.h"

#include <cstdlib>

#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/scaling.h"
#include "ui/vcl/win32/handles.h"

namespace {

// Child window ids; 1 and 2 are the system's Enter and Escape commands.
int nextControlId = 100;

// The dialog font's height in pixels of a 96-dpi screen.
constexpr int kFontHeight = 11;

}  // namespace

// The stock font where it has the height already (always on a 96-dpi
// screen), else the same face made at that height.
HFONT DialogFont() {
  static const HFONT font = [] {
    const auto stock = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW face = {};
    ::GetObjectW(stock, sizeof face, &face);
    const int height = Scaled(kFontHeight);
    if (std::abs(face.lfHeight) == height) return stock;
    face.lfHeight = -height;
    face.lfWidth = 0;
    return ::CreateFontIndirectW(&face);
  }();
  return font;
}

TControlHandle::TControlHandle(TForm* parent, const wchar_t* windowClass,
                               DWORD style, DWORD exStyle, bool focusable)
    : focusable_(focusable) {
  hwnd_ = ::CreateWindowExW(
      exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
      parent->Handle().hwnd(),
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId++)),
      ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(DialogFont()),
                 FALSE);
}

TControlHandle::~TControlHandle() {
  ::SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
  ::DestroyWindow(hwnd_);
}

TControl::TControl(TForm* Parent, std::unique_ptr<TControlHandle> Handle)
    : TComponent(Parent), handle_(std::move(Handle)) {
  ::SetWindowLongPtrW(handle_->hwnd(), GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(this));
}

TControl::~TControl() = default;

// A drop-down list's window takes its list's height too; a list's last
// column fills its width.
void platform::PlaceControl(TControlHandle& Control, int Left, int Top,
                            int Width, int Height) {
  wchar_t windowClass[32] = {};
  ::GetClassNameW(Control.hwnd(), windowClass, 32);
  if (::lstrcmpiW(windowClass, WC_COMBOBOXW) == 0) Height += DropDownExtra();
  ::MoveWindow(Control.hwnd(), Left, Top, Width, Height, TRUE);
  if (::lstrcmpiW(windowClass, WC_LISTVIEWW) == 0) FillLastColumn(Control);
}

void platform::EnableControl(TControlHandle& Control, bool Enabled) {
  ::EnableWindow(Control.hwnd(), Enabled ? TRUE : FALSE);
}

bool platform::CanTakeFocus(const TControlHandle& Control) {
  const HWND window = Control.hwnd();
  return Control.focusable() &&
         (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0 &&
         ::IsWindowEnabled(window);
}

void TControl::SetFocus() { ::SetFocus(handle_->hwnd()); }

TControl* ControlOf(HWND window) {
  if (window == nullptr || FormOf(::GetAncestor(window, GA_ROOT)) == nullptr ||
      ::GetAncestor(window, GA_ROOT) == window) {
    return nullptr;
  }
  return reinterpret_cast<TControl*>(
      ::GetWindowLongPtrW(window, GWLP_USERDATA));
}

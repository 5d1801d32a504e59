#include "ui/vcl/controls.h"

#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/win32/handles.h"

namespace {

// Child window ids; 1 and 2 are the system's Enter and Escape commands.
int nextControlId = 100;

}  // namespace

TControlHandle::TControlHandle(TForm* parent, const wchar_t* windowClass,
                               DWORD style, DWORD exStyle, bool focusable)
    : focusable_(focusable) {
  hwnd_ = ::CreateWindowExW(
      exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
      parent->Handle().hwnd(),
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId++)),
      ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(hwnd_, WM_SETFONT,
                 reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)),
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

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  ::MoveWindow(handle_->hwnd(), Left, Top, Width, Height, TRUE);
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

// Message boxes with the program's icon. The system's boxes take no icon of
// their own, so each is caught as it is activated, by a CBT hook on the
// thread, and given the program's. Windows draws none on a box's caption,
// but other window managers (under Wine) show it.

#include <cwchar>

#include "ui/vcl/win32/handles.h"

namespace {

// The class of dialog windows, message boxes among them.
constexpr wchar_t kDialogClass[] = L"#32770";

LRESULT CALLBACK OnActivate(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    const auto window = reinterpret_cast<HWND>(wParam);
    wchar_t name[16] = {};
    if (::GetClassNameW(window, name, 16) > 0 &&
        std::wcscmp(name, kDialogClass) == 0 &&
        ::SendMessageW(window, WM_GETICON, ICON_BIG, 0) == 0) {
      ::SendMessageW(window, WM_SETICON, ICON_BIG,
                     reinterpret_cast<LPARAM>(ProgramIcon(false)));
      ::SendMessageW(window, WM_SETICON, ICON_SMALL,
                     reinterpret_cast<LPARAM>(ProgramIcon(true)));
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

TBoxIcon::TBoxIcon()
    : hook_(::SetWindowsHookExW(WH_CBT, OnActivate, nullptr,
                                ::GetCurrentThreadId())) {}

TBoxIcon::~TBoxIcon() {
  if (hook_ != nullptr) ::UnhookWindowsHookEx(hook_);
}

// The message box on Win32: the system's own, owned by the main form and
// modal to the whole program.

#include <vector>

#include "conversion/text/wide_text.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/win32/handles.h"

namespace {

// The system's icon for each of the layer's.
constexpr UINT kIconStyles[] = {
    /* miError */ MB_ICONSTOP,
    /* miInformation */ MB_ICONINFORMATION,
    /* miWarning */ MB_ICONWARNING,
};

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

}  // namespace

void platform::ShowMessageBox(const std::string& Text,
                              const std::string& Caption,
                              pelkonv::TMessageIcon Icon) {
  const HWND owner = BoxOwner();
  const TOtherWindowsDisabled disabled(owner);
  const TBoxIcon icon;
  ::MessageBoxW(owner, pelkonv::WideFromUtf8(Text).c_str(),
                pelkonv::WideFromUtf8(Caption).c_str(),
                MB_OK | kIconStyles[Icon] | MB_APPLMODAL);
}

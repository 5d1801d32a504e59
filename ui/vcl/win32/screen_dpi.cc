// The screen's dpi on Windows: the system's, as the program declares itself
// aware of it in its manifest and so sees the real figure.

#include <algorithm>

#include "ui/vcl/platform.h"
#include "ui/vcl/win32/handles.h"

namespace {

constexpr int kDesignDpi = 96;

}  // namespace

int platform::ScreenDpi() {
  const HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return std::max(kDesignDpi, dpi);
}

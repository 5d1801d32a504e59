// The screen's dpi on X. Qt scales the windows by the desktop's choice, the
// X resource Xft.dpi; where the desktop sets none, Qt is told the factor
// from what the X server says of the screen's size. The server's figure is
// measured from a monitor (or made up: Xvfb says 100), so it is taken to the
// nearest quarter step of 96, as desktops offer scaling. A factor the user
// gave Qt, and Wayland's own, stand as they are.

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

// Qt first: Xlib's macros (None, Bool, Status) would break its headers.
#include "ui/vcl/qt/handles.h"
// clang-format off
#include <X11/Xlib.h>
// clang-format on

namespace {

constexpr double kDesignDpi = 96;
constexpr double kQuarterStep = kDesignDpi / 4;

// Qt's settings of its scaling.
constexpr const char* kScalingVariables[] = {
    "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING",
    "QT_USE_PHYSICAL_DPI"};

bool DesktopSetsDpi(Display* display) {
  const char* resources = XResourceManagerString(display);
  return resources != nullptr && std::strstr(resources, "Xft.dpi:") != nullptr;
}

double ServerDpi(Display* display) {
  const int screen = DefaultScreen(display);
  const int millimetres = DisplayWidthMM(display, screen);
  if (millimetres <= 0) return kDesignDpi;
  const double dpi = DisplayWidth(display, screen) * 25.4 / millimetres;
  return std::round(dpi / kQuarterStep) * kQuarterStep;
}

}  // namespace

void ScaleFromServerDpi() {
  if (std::getenv("WAYLAND_DISPLAY") != nullptr) return;
  for (const char* variable : kScalingVariables) {
    if (std::getenv(variable) != nullptr) return;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  const double dpi = DesktopSetsDpi(display) ? 0 : ServerDpi(display);
  XCloseDisplay(display);
  if (dpi > kDesignDpi) {
    setenv("QT_SCALE_FACTOR", std::to_string(dpi / kDesignDpi).c_str(), 1);
  }
}

// The screen's dpi on X: the desktop's choice in the X resource Xft.dpi,
// else what the X server says of the screen's size. The server's figure is
// measured from a monitor (or made up: Xvfb says 100), so it is taken to the
// nearest quarter step of 96, as desktops offer scaling.

#include <FL/Fl.H>
#include <FL/x.H>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ui/vcl/platform.h"

namespace {

constexpr int kDesignDpi = 96;
constexpr int kQuarterStep = kDesignDpi / 4;

// Xft.dpi, or 0 when it is not set.
double DesktopDpi() {
  const char* resource = XGetDefault(fl_display, "Xft", "dpi");
  if (resource == nullptr) return 0;
  const double dpi = std::strtod(resource, nullptr);
  return std::isfinite(dpi) ? dpi : 0;
}

double ServerDpi() {
  const int millimetres = DisplayWidthMM(fl_display, fl_screen);
  if (millimetres <= 0) return 0;
  const double dpi = DisplayWidth(fl_display, fl_screen) * 25.4 / millimetres;
  return std::round(dpi / kQuarterStep) * kQuarterStep;
}

}  // namespace

int platform::ScreenDpi() {
  fl_open_display();
  double dpi = DesktopDpi();
  if (dpi <= 0) dpi = ServerDpi();
  return std::max(kDesignDpi, static_cast<int>(std::lround(dpi)));
}

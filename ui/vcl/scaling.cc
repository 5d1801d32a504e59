#include "ui/vcl/scaling.h"

#include "ui/vcl/platform.h"

namespace {

constexpr int kDesignDpi = 96;

int ScreenDpi() {
  static const int dpi = platform::ScreenDpi();
  return dpi;
}

}  // namespace

int Scaled(int Pixels) {
  const long long scaled = static_cast<long long>(Pixels) * ScreenDpi();
  // Halves away from zero, so that a rectangle's edges round alike on
  // either side of the origin.
  const long long half = kDesignDpi / 2;
  return static_cast<int>(scaled >= 0 ? (scaled + half) / kDesignDpi
                                      : -((-scaled + half) / kDesignDpi));
}

int Unscaled(int Pixels) {
  return static_cast<int>(static_cast<long long>(Pixels) * kDesignDpi /
                          ScreenDpi());
}

TScaledRect ScaledRect(int Left, int Top, int Width, int Height) {
  const int left = Scaled(Left);
  const int top = Scaled(Top);
  return {left, top, Scaled(Left + Width) - left, Scaled(Top + Height) - top};
}

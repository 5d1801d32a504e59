// What every platform's controls share; the platform's parts are in
// platform.h.

#include "ui/vcl/controls.h"

#include "ui/vcl/platform.h"
#include "ui/vcl/scaling.h"

// Callers work in 96-dpi pixels throughout; the conversion to the screen's own happens here, just
// before the platform places the widget.
void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  const TScaledRect place = ScaledRect(Left, Top, Width, Height);
  platform::PlaceControl(Handle(), place.Left, place.Top, place.Width,
                         place.Height);
}

// A negative TabOrder, the default, refuses the focus without asking the platform.
bool TControl::CanFocus() const {
  return TabOrder >= 0 && platform::CanTakeFocus(Handle());
}

void TControl::SetAccessibleName(const std::string& Name) {
  platform::NameControl(Handle(), Name);
}

void TControl::SetEnabled(bool Enabled) {
  platform::EnableControl(Handle(), Enabled);
}

// What every platform's controls share; the platform's parts are in
// platform.h.

#include "ui/vcl/controls.h"

#include "ui/vcl/platform.h"

bool TControl::CanFocus() const {
  return TabOrder >= 0 && platform::CanTakeFocus(Handle());
}

// The standard controls' behaviour on every platform; the platform's parts
// are in platform.h.

#include "ui/vcl/stdctrls.h"

#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"

void TEdit::OfferKey(char& Key) {
  if (OnKeyPress) Dispatch([this, &Key] { OnKeyPress(this, Key); });
}

void TButton::Click() {
  Dispatch([this] {
    if (OnClick) OnClick(this);
  });
}

// Checking one unchecks its siblings: the other radio buttons of its parent,
// which in this layer is the form that owns it.
void TRadioButton::SetChecked(bool Checked) {
  if (Checked) {
    for (TComponent* sibling : Owner()->Components()) {
      auto* radio = dynamic_cast<TRadioButton*>(sibling);
      if (radio != nullptr && radio != this) {
        platform::SetCheckMark(radio->Handle(), false);
      }
    }
  }
  platform::SetCheckMark(Handle(), Checked);
}

void TLabel::SetFocusControl(TControl* Control) {
  focusControl_ = Control;
  platform::NameByLabel(Control->Handle(), Handle());
}

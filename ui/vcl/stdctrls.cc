// The standard controls' behaviour on every platform; the platform's parts
// are in platform.h.

#include "ui/vcl/stdctrls.h"

#include "ui/vcl/extctrls.h"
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

// Checking one unchecks its siblings: the other radio buttons of its group,
// or of the form that owns it when it is in none.
void TComboBox::Change() {
  Dispatch([this] {
    if (OnChange) OnChange(this);
  });
}

void TRadioButton::SetChecked(bool Checked) {
  if (Checked) {
    for (TComponent* sibling : Owner()->Components()) {
      auto* radio = dynamic_cast<TRadioButton*>(sibling);
      if (radio != nullptr && radio != this && radio->Group() == group_) {
        platform::SetCheckMark(radio->Handle(), false);
      }
    }
  }
  platform::SetCheckMark(Handle(), Checked);
}

void TRadioButton::SetGroup(TRadioGroup* Group) {
  group_ = Group;
  platform::JoinRadioGroup(Handle(), Group->Handle());
}

void TRadioButton::Click() {
  Dispatch([this] {
    if (OnClick) OnClick(this);
  });
}

void TLabel::SetFocusControl(TControl* Control) {
  focusControl_ = Control;
  platform::NameByLabel(Control->Handle(), Handle());
}

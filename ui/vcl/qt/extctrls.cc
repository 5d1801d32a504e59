#include "ui/vcl/extctrls.h"

#include <QGroupBox>

#include "ui/vcl/qt/handles.h"

// A group box under the controls laid over it, so that they take the
// clicks.
TRadioGroup::TRadioGroup(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(new QGroupBox)) {
  Handle().widget()->lower();
}

void TRadioGroup::SetCaption(const std::string& Caption) {
  static_cast<QGroupBox*>(Handle().widget())
      ->setTitle(QString::fromStdString(Caption));
}

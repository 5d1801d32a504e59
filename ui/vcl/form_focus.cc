// The part of TForm that needs no platform: the tab order and moving the
// focus along it.

#include <algorithm>
#include <vector>

#include "ui/vcl/controls.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/stdctrls.h"

namespace {

// The control after (or before) Current among those that can take the
// focus, only tab stops and Current counting when CheckTabStop is set; the
// first (or last) when Current is not among them. nullptr when there is none.
TControl* NextControl(const TForm& form, TControl* current, bool goForward,
                      bool checkTabStop) {
  std::vector<TControl*> order;
  for (TControl* control : form.ControlsInTabOrder()) {
    if (!control->CanFocus()) continue;
    if (checkTabStop && !control->IsTabStop() && control != current) continue;
    order.push_back(control);
  }
  if (order.empty()) return nullptr;
  auto at = std::find(order.begin(), order.end(), current);
  if (at == order.end()) return goForward ? order.front() : order.back();
  const auto index = static_cast<std::size_t>(at - order.begin());
  return order[goForward ? (index + 1) % order.size()
                         : (index + order.size() - 1) % order.size()];
}

}  // namespace

std::vector<TControl*> TForm::ControlsInTabOrder() const {
  std::vector<TControl*> controls;
  for (TComponent* component : Components()) {
    if (auto* control = dynamic_cast<TControl*>(component)) {
      controls.push_back(control);
    }
  }
  std::stable_sort(controls.begin(), controls.end(),
                   [](const TControl* a, const TControl* b) {
                     // -1, outside the order, becomes the largest.
                     return static_cast<unsigned>(a->TabOrder) <
                            static_cast<unsigned>(b->TabOrder);
                   });
  return controls;
}

void TForm::SelectNext(TControl* Current, bool GoForward, bool CheckTabStop) {
  if (TControl* next = NextControl(*this, Current, GoForward, CheckTabStop)) {
    next->SetFocus();
  }
}

bool TForm::SelectByArrow(TControl* Current, bool GoForward) {
  if (dynamic_cast<TButton*>(Current) == nullptr &&
      dynamic_cast<TRadioButton*>(Current) == nullptr) {
    return false;
  }
  TControl* next = NextControl(*this, Current, GoForward, false);
  if (next == nullptr) return true;
  next->SetFocus();
  if (auto* radio = dynamic_cast<TRadioButton*>(next)) radio->SetChecked(true);
  return true;
}

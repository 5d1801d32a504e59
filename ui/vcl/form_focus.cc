// The part of TForm that needs no platform: moving the focus along the tab
// order.

#include <algorithm>
#include <vector>

#include "ui/vcl/controls.h"
#include "ui/vcl/forms.h"

void TForm::SelectNext(TControl* Current, bool GoForward, bool CheckTabStop) {
  std::vector<TControl*> order;
  for (TComponent* component : Components()) {
    auto* control = dynamic_cast<TControl*>(component);
    if (control == nullptr || !control->CanFocus()) continue;
    if (CheckTabStop && !control->IsTabStop() && control != Current) continue;
    order.push_back(control);
  }
  if (order.empty()) return;
  std::stable_sort(order.begin(), order.end(),
                   [](const TControl* a, const TControl* b) {
                     return a->TabOrder < b->TabOrder;
                   });
  auto at = std::find(order.begin(), order.end(), Current);
  std::size_t next = 0;
  if (at == order.end()) {
    next = GoForward ? 0 : order.size() - 1;
  } else {
    const auto index = static_cast<std::size_t>(at - order.begin());
    next = GoForward ? (index + 1) % order.size()
                     : (index + order.size() - 1) % order.size();
  }
  order[next]->SetFocus();
}

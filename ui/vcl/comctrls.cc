// The progress bar's values on every platform; the platform draws them.

#include "ui/vcl/comctrls.h"

#include <algorithm>

#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"

std::int64_t TProgressBar::Max() const { return max_; }

// The maximum is made non-negative before it bounds the position; lowering it from 100 to 50 moves
// a position of 80 to 50.
void TProgressBar::SetMax(std::int64_t Max) {
  max_ = std::max<std::int64_t>(Max, 0);
  position_ = std::clamp<std::int64_t>(position_, 0, max_);
  platform::ShowProgress(Handle(), max_, position_);
}

std::int64_t TProgressBar::Position() const { return position_; }

// Set the maximum first: while it is still 100, a position of 1000 is cut to 100 and stays there.
void TProgressBar::SetPosition(std::int64_t Position) {
  position_ = std::clamp<std::int64_t>(Position, 0, max_);
  platform::ShowProgress(Handle(), max_, position_);
}

void TListView::SelectItem() {
  Dispatch([this] {
    if (OnSelectItem) OnSelectItem(this);
  });
}

#include "ui/vcl/comctrls.h"

#include <algorithm>

#include "ui/vcl/win32/handles.h"

namespace {

// The common control's progress bar, drawn in segments when no visual style
// applies. The control is told of a change only when its fill moves by a
// step of kSteps: each message to it costs more than converting a record.
constexpr std::int64_t kSteps = 4096;

class ProgressHandle : public TControlHandle {
 public:
  explicit ProgressHandle(TForm* parent)
      : TControlHandle(parent, PROGRESS_CLASSW, 0, 0, false) {
    Update();
  }

  std::int64_t max = 100;
  std::int64_t position = 0;

  // Hands Max and Position to the control, as a share of at most kSteps;
  // it draws them when the form is next repainted.
  void Update() {
    const auto range = static_cast<int>(std::min(max, kSteps));
    const int shown =
        max == 0 ? 0
                 : static_cast<int>(static_cast<double>(position) * range /
                                    static_cast<double>(max));
    if (range != range_) {
      ::SendMessageW(hwnd(), PBM_SETRANGE32, 0, range);
      range_ = range;
      shown_ = -1;
    }
    if (shown != shown_) {
      ::SendMessageW(hwnd(), PBM_SETPOS, static_cast<WPARAM>(shown), 0);
      shown_ = shown;
    }
  }

 private:
  int range_ = -1;
  int shown_ = -1;
};

ProgressHandle& Bar(const TControl* control) {
  return static_cast<ProgressHandle&>(control->Handle());
}

}  // namespace

TProgressBar::TProgressBar(TForm* Parent)
    : TControl(Parent, std::make_unique<ProgressHandle>(Parent)) {}

std::int64_t TProgressBar::Max() const { return Bar(this).max; }

void TProgressBar::SetMax(std::int64_t Max) {
  ProgressHandle& bar = Bar(this);
  bar.max = std::max<std::int64_t>(Max, 0);
  bar.position = std::clamp<std::int64_t>(bar.position, 0, bar.max);
  bar.Update();
}

std::int64_t TProgressBar::Position() const { return Bar(this).position; }

void TProgressBar::SetPosition(std::int64_t Position) {
  ProgressHandle& bar = Bar(this);
  bar.position = std::clamp<std::int64_t>(Position, 0, bar.max);
  bar.Update();
}

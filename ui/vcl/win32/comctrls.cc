#include "ui/vcl/comctrls.h"

#include <algorithm>

#include "ui/vcl/platform.h"
#include "ui/vcl/win32/handles.h"

namespace {

// The common control's progress bar, drawn in segments when no visual style
// applies; it starts as the bar's values do, at 0 of 100. The control is told
// of a change only when its fill moves by a step of kSteps: each message to it
// costs more than converting a record.
constexpr std::int64_t kSteps = 4096;

class ProgressHandle : public TControlHandle {
 public:
  explicit ProgressHandle(TForm* parent)
      : TControlHandle(parent, PROGRESS_CLASSW, 0, 0, false) {}

  // Hands Max and Position to the control, as a share of at most kSteps.
  void Show(std::int64_t max, std::int64_t position) {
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
  // What the control was last told; -1: nothing yet.
  int range_ = -1;
  int shown_ = -1;
};

}  // namespace

TProgressBar::TProgressBar(TForm* Parent)
    : TControl(Parent, std::make_unique<ProgressHandle>(Parent)) {}

void platform::ShowProgress(TControlHandle& Bar, std::int64_t Max,
                            std::int64_t Position) {
  static_cast<ProgressHandle&>(Bar).Show(Max, Position);
}

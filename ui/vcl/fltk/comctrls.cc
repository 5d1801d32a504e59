#include "ui/vcl/comctrls.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "ui/vcl/fltk/handles.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/scaling.h"

namespace {

// Segments of the classic bar, in pixels of a 96-dpi screen.
constexpr int kBorder = 2;
constexpr int kSegmentGap = 2;

class ProgressWidget : public Fl_Widget {
 public:
  ProgressWidget() : Fl_Widget(0, 0, 0, 0) {
    box(FL_THIN_DOWN_BOX);
    selection_color(fl_rgb_color(10, 36, 106));
    clear_visible_focus();
  }

  // A conversion moves the bar at every record; it is marked for drawing
  // only when that changes what it shows.
  void set(std::int64_t max, std::int64_t position) {
    const int filledBefore = filled();
    max_ = max;
    position_ = position;
    if (filled() != filledBefore) redraw();
  }

  void draw() override {
    draw_box();
    const int border = Scaled(kBorder);
    const int innerX = x() + border;
    const int innerW = w() - 2 * border;
    const int innerH = h() - 2 * border;
    if (max_ == 0 || innerW <= 0 || innerH <= 0) return;
    const int filled = this->filled();
    const int segment = std::max(innerH * 2 / 3, 1);
    fl_color(selection_color());
    for (int left = 0; left < filled; left += segment + Scaled(kSegmentGap)) {
      const int width = std::min(segment, innerW - left);
      fl_rectf(innerX + left, y() + border, width, innerH);
    }
  }

 private:
  // The width of the bar's filled part, in pixels.
  int filled() const {
    const int innerW = w() - 2 * Scaled(kBorder);
    if (max_ == 0 || innerW <= 0) return 0;
    return static_cast<int>(innerW * position_ / max_);
  }

  // What the bar was last told; it starts empty.
  std::int64_t max_ = 0;
  std::int64_t position_ = 0;
};

}  // namespace

TProgressBar::TProgressBar(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(new ProgressWidget())) {
}

void platform::ShowProgress(TControlHandle& Bar, std::int64_t Max,
                            std::int64_t Position) {
  static_cast<ProgressWidget*>(Bar.widget())->set(Max, Position);
}

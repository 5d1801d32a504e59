#include "ui/vcl/comctrls.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "ui/vcl/fltk/handles.h"

namespace {

// Segments of the classic bar, in pixels.
constexpr int kBorder = 2;
constexpr int kSegmentGap = 2;

class ProgressWidget : public Fl_Widget {
 public:
  ProgressWidget() : Fl_Widget(0, 0, 0, 0) {
    box(FL_THIN_DOWN_BOX);
    selection_color(fl_rgb_color(10, 36, 106));
    clear_visible_focus();
  }

  std::int64_t max() const { return max_; }
  std::int64_t position() const { return position_; }

  // A conversion moves the bar at every record; it is marked for drawing
  // only when that changes what it shows.
  void set(std::int64_t max, std::int64_t position) {
    max = std::max<std::int64_t>(max, 0);
    position = std::clamp<std::int64_t>(position, 0, max);
    const int filledBefore = filled();
    max_ = max;
    position_ = position;
    if (filled() != filledBefore) redraw();
  }

  void draw() override {
    draw_box();
    const int innerX = x() + kBorder;
    const int innerW = w() - 2 * kBorder;
    const int innerH = h() - 2 * kBorder;
    if (max_ == 0 || innerW <= 0 || innerH <= 0) return;
    const int filled = this->filled();
    const int segment = std::max(innerH * 2 / 3, 1);
    fl_color(selection_color());
    for (int left = 0; left < filled; left += segment + kSegmentGap) {
      const int width = std::min(segment, innerW - left);
      fl_rectf(innerX + left, y() + kBorder, width, innerH);
    }
  }

 private:
  // The width of the bar's filled part, in pixels.
  int filled() const {
    const int innerW = w() - 2 * kBorder;
    if (max_ == 0 || innerW <= 0) return 0;
    return static_cast<int>(innerW * position_ / max_);
  }

  std::int64_t max_ = 100;
  std::int64_t position_ = 0;
};

ProgressWidget* Bar(const TControl* control) {
  return static_cast<ProgressWidget*>(control->Handle().widget());
}

}  // namespace

TProgressBar::TProgressBar(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(new ProgressWidget())) {
}

std::int64_t TProgressBar::Max() const { return Bar(this)->max(); }

void TProgressBar::SetMax(std::int64_t Max) { Bar(this)->set(Max, Position()); }

std::int64_t TProgressBar::Position() const { return Bar(this)->position(); }

void TProgressBar::SetPosition(std::int64_t Position) {
  Bar(this)->set(Max(), Position);
}

#include "ui/vcl/extctrls.h"

#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include "ui/vcl/fltk/handles.h"
#include "ui/vcl/scaling.h"

namespace {

// Space between the frame's left edge and its caption, on a 96-dpi screen.
constexpr int kCaptionIndent = 8;

// The etched frame; its caption sits on the top line, on the face colour.
class FrameWidget : public Fl_Widget {
 public:
  FrameWidget() : Fl_Widget(0, 0, 0, 0) {
    clear_visible_focus();
    align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  }

  void draw() override {
    fl_font(labelfont(), labelsize());
    const int lineY = y() + fl_height() / 2;
    fl_draw_box(FL_ENGRAVED_FRAME, x(), lineY, w(), h() - (lineY - y()),
                color());
    if (label() == nullptr) return;
    int textW = 0, textH = 0;
    measure_label(textW, textH);
    fl_color(color());
    const int indent = Scaled(kCaptionIndent);
    fl_rectf(x() + indent - 1, y(), textW + 2, fl_height());
    draw_label(x() + indent, y(), textW, fl_height(),
               FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  }

  int handle(int /*event*/) override { return 0; }
};

}  // namespace

TRadioGroup::TRadioGroup(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(new FrameWidget())) {}

void TRadioGroup::SetCaption(const std::string& Caption) {
  Handle().widget()->copy_label(Caption.c_str());
}

// The message box on FLTK, drawn in the classic look: the icon, the text and
// one OK button, on the active window's monitor. Lines too wide for the
// monitor are wrapped; the box is at least as wide as a title bar needs for
// its caption. Enter, Space and Escape close it; Ctrl+C copies caption and
// text, as given, to the clipboard.

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Widget.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "ui/vcl/fltk/button_widget.h"
#include "ui/vcl/fltk/handles.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/scaling.h"
#include "ui/vcl/text_wrap.h"

namespace {

// Geometry of a classic message box, in pixels of a 96-dpi screen.
constexpr int kMargin = 11;
constexpr int kIconSize = 32;
constexpr int kTextGap = 16;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kMinWidth = 120;
// What a title bar holds beside its caption: the window's icon, its buttons
// and their spacing.
constexpr int kTitleBarExtra = 100;
// The widest box, as a share of its monitor's width.
constexpr int kMaxWidthShare = 3;
constexpr int kMaxWidthShares = 4;

// A white cross on a red disc, or a white "i" on a blue disc.
class IconWidget : public Fl_Widget {
 public:
  IconWidget(int x, int y, pelkonv::TMessageIcon icon)
      : Fl_Widget(x, y, Scaled(kIconSize), Scaled(kIconSize)), icon_(icon) {}

  void draw() override {
    switch (icon_) {
      case pelkonv::miError:
        DrawDisc(fl_rgb_color(96, 0, 0), fl_rgb_color(224, 0, 0));
        fl_color(FL_WHITE);
        fl_line_style(FL_SOLID | FL_CAP_ROUND, Scaled(4));
        fl_line(x() + Scaled(10), y() + Scaled(10), x() + Scaled(21),
                y() + Scaled(21));
        fl_line(x() + Scaled(21), y() + Scaled(10), x() + Scaled(10),
                y() + Scaled(21));
        fl_line_style(0);
        break;
      case pelkonv::miInformation:
        DrawDisc(fl_rgb_color(0, 0, 128), fl_rgb_color(0, 64, 224));
        fl_color(FL_WHITE);
        DrawMark("i", 0);
        break;
      case pelkonv::miWarning:  // a black "!" on a yellow triangle
        fl_color(fl_rgb_color(96, 80, 0));
        fl_polygon(x() + w() / 2, y(), x() + w() - 1, y() + h() - 2, x(),
                   y() + h() - 2);
        fl_color(fl_rgb_color(255, 220, 0));
        fl_polygon(x() + w() / 2, y() + Scaled(3), x() + w() - Scaled(4),
                   y() + h() - Scaled(4), x() + Scaled(3),
                   y() + h() - Scaled(4));
        fl_color(FL_BLACK);
        DrawMark("!", Scaled(3));
        break;
    }
  }

 private:
  // A disc with a darker edge.
  void DrawDisc(Fl_Color edge, Fl_Color face) const {
    fl_color(edge);
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(face);
    const int ring = Scaled(1);
    fl_pie(x() + ring, y() + ring, w() - 2 * ring, h() - 2 * ring, 0, 360);
  }
  // A letter in the icon's middle, down by dy pixels.
  void DrawMark(const char* mark, int dy) const {
    fl_font(FL_TIMES_BOLD, Scaled(24));
    fl_draw(mark, x(), y() + dy, w(), h(), FL_ALIGN_CENTER, nullptr, 0);
  }

  pelkonv::TMessageIcon icon_;
};

// Draws the text as it is: no symbols, no shortcut underlines.
class TextWidget : public Fl_Widget {
 public:
  TextWidget(int x, int y, int w, int h, const std::string& text)
      : Fl_Widget(x, y, w, h), text_(text) {}

  void draw() override {
    fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
    fl_color(FL_FOREGROUND_COLOR);
    fl_draw(text_.c_str(), x(), y(), w(), h(),
            FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE, nullptr, 0);
  }

 private:
  std::string text_;
};

class BoxWindow : public Fl_Double_Window {
 public:
  BoxWindow(int w, int h, std::string clipboardText)
      : Fl_Double_Window(w, h), clipboardText_(std::move(clipboardText)) {}

  int handle(int event) override {
    if (event == FL_KEYBOARD) {
      const int key = Fl::event_key();
      if (key == FL_Enter || key == FL_KP_Enter || key == FL_Escape) {
        hide();
        return 1;
      }
      if (key == 'c' && Fl::event_state(FL_CTRL)) {
        Fl::copy(clipboardText_.c_str(),
                 static_cast<int>(clipboardText_.size()), 1);
        return 1;
      }
    }
    return Fl_Double_Window::handle(event);
  }

 private:
  std::string clipboardText_;
};

void HideWindowOf(Fl_Widget* button, void* /*data*/) {
  button->window()->hide();
}

// The width of text in the current font.
int TextWidth(const std::string& text) {
  int w = 0, h = 0;
  fl_measure(text.c_str(), w, h, 0);
  return w;
}

// The width a title bar needs for the caption.
int TitleBarWidth(const std::string& caption) {
  fl_font(FL_HELVETICA_BOLD, FL_NORMAL_SIZE);
  const int captionW = TextWidth(caption);
  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  return captionW + Scaled(kTitleBarExtra);
}

}  // namespace

void platform::ShowMessageBox(const std::string& Text,
                              const std::string& Caption,
                              pelkonv::TMessageIcon Icon) {
  int sx = 0, sy = 0, sw = 0, sh = 0;
  ActiveMonitorArea(sx, sy, sw, sh);
  const int margin = Scaled(kMargin);
  const int iconSize = Scaled(kIconSize);
  const int buttonW = Scaled(kButtonWidth);
  const int buttonH = Scaled(kButtonHeight);
  const int textX = margin + iconSize + Scaled(kTextGap);
  const int maxWidth = sw * kMaxWidthShare / kMaxWidthShares;

  fl_font(FL_HELVETICA, FL_NORMAL_SIZE);
  const std::string text =
      WrappedText(Text, maxWidth - textX - margin, TextWidth);
  int textW = 0, textH = 0;
  fl_measure(text.c_str(), textW, textH, 0);
  const int bodyH = std::max(textH, iconSize);
  const int width =
      std::max({Scaled(kMinWidth), textX + textW + margin,
                buttonW + 2 * margin, TitleBarWidth(Caption)});
  const int height = margin + bodyH + margin + buttonH + margin;

  const std::string line = "---------------------------\n";
  BoxWindow box(
      width, height,
      line + Caption + "\n" + line + Text + "\n" + line + "OK\n" + line);
  box.end();
  box.copy_label(Caption.c_str());
  box.set_modal();
  box.add(new IconWidget(margin, margin, Icon));
  box.add(new TextWidget(textX, margin + (bodyH - textH) / 2, textW + 1, textH,
                         text));
  auto* ok = new ButtonWidget((width - buttonW) / 2, height - margin - buttonH,
                              buttonW, buttonH, "OK");
  box.add(ok);
  ok->callback(HideWindowOf);

  box.position(sx + (sw - width) / 2, sy + (sh - height) / 2);

  const TFocusRestorer focusRestorer;
  box.show();
  ok->take_focus();
  while (box.shown()) Fl::wait();
}

/*
 * Builds the FLTK widgets behind text fields, buttons, radio buttons and labels and joins them to
 * their controls. Each constructor hands a new widget to TControl, which puts it into the form's
 * window and stores the control in its user_data. Text, captions and check marks are then set on
 * the widget itself. Events come the other way: EditWidget::handle sees keys and pastes before
 * Fl_Input does, and a button's click reaches TButton::Click through Clicked.
 */
#include "ui/vcl/stdctrls.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Round_Button.H>
#include <FL/fl_draw.H>

#include "ui/vcl/fltk/button_widget.h"
#include "ui/vcl/fltk/edit_menu.h"
#include "ui/vcl/fltk/handles.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"

namespace {

// A text field that offers every typed character to OnKeyPress first,
// opens its context menu on a right click, the Menu key or Shift+F10, and
// hands a dropped or pasted file's URI to its form.
class EditWidget : public Fl_Input {
 public:
  explicit EditWidget(TEdit* edit) : Fl_Input(0, 0, 0, 0), edit_(edit) {}

  int handle(int event) override {
    if (event == FL_PUSH && Fl::event_button() == FL_RIGHT_MOUSE) {
      take_focus();
      ShowEditMenu(*this, Fl::event_x(), Fl::event_y());
      return 1;
    }
    if (event == FL_KEYBOARD && IsMenuKey()) {
      ShowEditMenu(*this, x(), y() + h());
      return 1;
    }
    if (event == FL_PASTE) {
      auto* form = dynamic_cast<TForm*>(edit_->Owner());
      if (form != nullptr &&
          DropUriList(*form, Fl::event_text(), Fl::event_length())) {
        return 1;
      }
    }
    if (event == FL_KEYBOARD && edit_->OnKeyPress && !Fl::event_alt()) {
      char key = TypedCharacter();
      if (key != 0) {
        // A handler refuses the character by setting key to 0, and Fl_Input then does not see the
        // event. Any other value lets Fl_Input go on with the event's own text, not with key.
        edit_->OfferKey(key);
        if (key == 0) return 1;
      }
    }
    return Fl_Input::handle(event);
  }

 private:
  static bool IsMenuKey() {
    const int key = Fl::event_key();
    // Comparing the masked state with FL_SHIFT rules out Ctrl+Shift+F10, while Caps Lock and Num
    // Lock, which the mask leaves out, make no difference.
    return key == FL_Menu ||
           (key == FL_F + 10 && Fl::event_state(FL_SHIFT | FL_CTRL | FL_ALT |
                                                FL_META) == FL_SHIFT);
  }

  // Event text is UTF-8, so "ą" is two bytes long and gives 0, like a key without text; handle()
  // then passes it to Fl_Input unoffered.
  static char TypedCharacter() {
    const int key = Fl::event_key();
    if (key == FL_Enter || key == FL_KP_Enter) return '\r';
    return Fl::event_length() == 1 ? Fl::event_text()[0] : '\0';
  }

  TEdit* edit_;
};

void Clicked(Fl_Widget* /*widget*/, void* control) {
  // user_data was stored as a TControl*, so the void* has to become that again before the cast
  // down to TButton.
  static_cast<TButton*>(static_cast<TControl*>(control))->Click();
}

Fl_Widget* NewLabel() {
  auto* box = new Fl_Box(0, 0, 0, 0);
  box->box(FL_NO_BOX);
  box->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE);
  box->clear_visible_focus();
  return box;
}

// A classic radio button: a sunken white circle of 12 pixels, a black dot
// when checked, the caption beside it with a dotted frame when focused.
class RadioWidget : public Fl_Round_Button {
 public:
  RadioWidget() : Fl_Round_Button(0, 0, 0, 0) {
    type(FL_RADIO_BUTTON);
    when(FL_WHEN_CHANGED);
  }

  void draw() override {
    constexpr int kCircle = 12;
    constexpr int kDot = 4;
    constexpr int kCaptionX = 17;
    const int cx = x();
    const int cy = y() + (h() - kCircle) / 2;
    fl_color(FL_WHITE);
    fl_pie(cx, cy, kCircle, kCircle, 0, 360);
    const struct {
      int inset;
      Fl_Color shadow;
      Fl_Color light;
    } rings[] = {
        {0, fl_rgb_color(128, 128, 128), FL_WHITE},
        {1, fl_rgb_color(64, 64, 64), color()},
    };
    for (const auto& ring : rings) {
      const int size = kCircle - 2 * ring.inset;
      fl_color(ring.shadow);
      // Angles run counter-clockwise from three o'clock: 45 to 225 is the upper left half and 225
      // to 405 the lower right, so the dark and light halves make the circle look sunken.
      fl_arc(cx + ring.inset, cy + ring.inset, size, size, 45, 225);
      fl_color(ring.light);
      fl_arc(cx + ring.inset, cy + ring.inset, size, size, 225, 405);
    }
    if (value() != 0) {
      const int offset = (kCircle - kDot) / 2;
      fl_color(FL_BLACK);
      fl_pie(cx + offset, cy + offset, kDot, kDot, 0, 360);
    }
    int labelW = 0, labelH = 0;
    measure_label(labelW, labelH);
    const int labelX = x() + kCaptionX;
    const int labelY = y() + (h() - labelH) / 2;
    draw_label(labelX, labelY, labelW, labelH, FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    if (Fl::focus() == this) {
      draw_focus(FL_NO_BOX, labelX - 2, labelY - 1, labelW + 4, labelH + 2);
    }
  }
};

Fl_Widget* NewRadio() { return new RadioWidget(); }

}  // namespace

// Its letter clicks it without taking the focus.
int ButtonWidget::handle(int event) {
  if (event == FL_SHORTCUT) {
    // Returning 0 for a letter that is not this button's lets FLTK go on offering it to other
    // widgets.
    if (test_shortcut() == 0) return 0;
    do_callback();
    return 1;
  }
  if (event == FL_KEYBOARD && Fl::focus() == this &&
      (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
    do_callback();
    return 1;
  }
  return Fl_Button::handle(event);
}

// --- TEdit

TEdit::TEdit(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(new EditWidget(this))) {
  TabStop = true;
}

std::string TEdit::Text() const {
  const auto* input = static_cast<const Fl_Input*>(Handle().widget());
  return std::string(input->value(), static_cast<std::size_t>(input->size()));
}

void TEdit::SetText(const std::string& Text) {
  auto* input = static_cast<Fl_Input*>(Handle().widget());
  input->value(Text.data(), static_cast<int>(Text.size()));
}

// --- TButton

TButton::TButton(TForm* Parent)
    : TControl(Parent,
               std::make_unique<TControlHandle>(new ButtonWidget(0, 0, 0, 0))) {
  TabStop = true;
  // Sets the function alone: user_data stays the control that TControl's constructor stored, which
  // Clicked needs.
  Handle().widget()->callback(Clicked);
}

void TButton::SetCaption(const std::string& Caption) {
  Handle().widget()->copy_label(Caption.c_str());
}

// --- TRadioButton

TRadioButton::TRadioButton(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(NewRadio())) {}

void TRadioButton::SetCaption(const std::string& Caption) {
  Handle().widget()->copy_label(Caption.c_str());
}

bool TRadioButton::Checked() const {
  return static_cast<const Fl_Button*>(Handle().widget())->value() != 0;
}

// value() changes this button only; unlike a click, it leaves the other radio buttons of the
// window as they are.
void platform::SetCheckMark(TControlHandle& Radio, bool Checked) {
  static_cast<Fl_Button*>(Radio.widget())->value(Checked ? 1 : 0);
}

// --- TLabel

TLabel::TLabel(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(NewLabel())) {}

// copy_label() gives the widget its own copy; label() would keep only the pointer, and Caption
// need not outlive the call.
void TLabel::SetCaption(const std::string& Caption) {
  Handle().widget()->copy_label(Caption.c_str());
}

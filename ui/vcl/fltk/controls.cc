#include "ui/vcl/controls.h"

#include <FL/Fl.H>

#include "ui/vcl/fltk/handles.h"
#include "ui/vcl/forms.h"

TControl::TControl(TForm* Parent, std::unique_ptr<TControlHandle> Handle)
    : TComponent(Parent), handle_(std::move(Handle)) {
  Fl_Widget* widget = handle_->widget();
  widget->user_data(this);
  Parent->Handle().add(widget);
}

TControl::~TControl() = default;

void TControl::SetBounds(int Left, int Top, int Width, int Height) {
  handle_->widget()->resize(Left, Top, Width, Height);
}

bool TControl::CanFocus() const {
  Fl_Widget* widget = handle_->widget();
  return TabOrder >= 0 && widget->visible_focus() != 0 &&
         widget->active_r() != 0;
}

bool TControl::Focused() const { return Fl::focus() == handle_->widget(); }

void TControl::SetFocus() { handle_->widget()->take_focus(); }

TControl* ControlOf(const Fl_Widget* widget) {
  if (widget == nullptr ||
      dynamic_cast<const TFormHandle*>(widget->window()) == nullptr) {
    return nullptr;
  }
  return static_cast<TControl*>(widget->user_data());
}

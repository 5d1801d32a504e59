/*
 * Ties each control to its FLTK widget: the constructor adds the widget to the form's window and
 * stores the control in user_data, where ControlOf finds it again.
 */
#include "ui/vcl/controls.h"

#include <FL/Fl.H>

#include "ui/vcl/fltk/handles.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"

TControl::TControl(TForm* Parent, std::unique_ptr<TControlHandle> Handle)
    : TComponent(Parent), handle_(std::move(Handle)) {
  Fl_Widget* widget = handle_->widget();
  widget->user_data(this);
  Parent->Handle().add(widget);
}

TControl::~TControl() = default;

void platform::PlaceControl(TControlHandle& Control, int Left, int Top,
                            int Width, int Height) {
  Control.widget()->resize(Left, Top, Width, Height);
}

bool platform::CanTakeFocus(const TControlHandle& Control) {
  Fl_Widget* widget = Control.widget();
  return widget->visible_focus() != 0 && widget->active_r() != 0;
}

void TControl::SetFocus() { handle_->widget()->take_focus(); }

TControl* ControlOf(const Fl_Widget* widget) {
  // Widgets of other windows, such as the message box's button, were given no TControl as
  // user_data, so they must not reach the cast.
  if (widget == nullptr ||
      dynamic_cast<const TFormHandle*>(widget->window()) == nullptr) {
    return nullptr;
  }
  return static_cast<TControl*>(widget->user_data());
}

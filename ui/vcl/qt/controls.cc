/*
 * Ties each control's Qt widget to its form, then places, enables and focuses the control through
 * that widget.
 */
#include "ui/vcl/controls.h"

#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/qt/handles.h"

// The form's window sees the control's keys first (TFormHandle::eventFilter).
TControl::TControl(TForm* Parent, std::unique_ptr<TControlHandle> Handle)
    : TComponent(Parent), handle_(std::move(Handle)) {
  QWidget* widget = handle_->widget();
  // As a child of the form's window, the widget takes its coordinates from that window's corner.
  widget->setParent(&Parent->Handle());
  widget->installEventFilter(&Parent->Handle());
}

// Defined here, where TControlHandle is complete, as unique_ptr needs to delete it.
TControl::~TControl() = default;

void platform::PlaceControl(TControlHandle& Control, int Left, int Top,
                            int Width, int Height) {
  Control.widget()->setGeometry(Left, Top, Width, Height);
}

void platform::EnableControl(TControlHandle& Control, bool Enabled) {
  Control.widget()->setEnabled(Enabled);
}

bool platform::CanTakeFocus(const TControlHandle& Control) {
  const QWidget* widget = Control.widget();
  // Unlike isVisible, isHidden stays false for a control whose form is merely not shown yet.
  return widget->focusPolicy() != Qt::NoFocus && widget->isEnabled() &&
         !widget->isHidden();
}

void TControl::SetFocus() { handle_->widget()->setFocus(Qt::OtherFocusReason); }

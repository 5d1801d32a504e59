#ifndef PELKONV_UI_VCL_CONTROLS_H_
#define PELKONV_UI_VCL_CONTROLS_H_

#include <memory>
#include <string>

#include "ui/vcl/classes.h"

class TForm;
// The platform's widget behind a control; each implementation defines it.
class TControlHandle;

// A visible element of a form, placed in the form's client area.
class TControl : public TComponent {
 public:
  ~TControl() override;

  // The place in pixels of a 96-dpi screen, scaled to the screen.
  void SetBounds(int Left, int Top, int Width, int Height);

  // The control's name for screen readers where no label names it (see
  // TLabel::SetFocusControl); it is shown nowhere.
  void SetAccessibleName(const std::string& Name);

  // Whether the control takes input; a disabled one is greyed out.
  void SetEnabled(bool Enabled);

  // Keyboard focus.
  bool CanFocus() const;
  void SetFocus();

  // Position in the keyboard order of the form (Tab, arrows); -1: none.
  int TabOrder = -1;
  // Whether Tab stops here.
  bool TabStop = false;
  virtual bool IsTabStop() const { return TabStop; }

  TControlHandle& Handle() const { return *handle_; }

 protected:
  TControl(TForm* Parent, std::unique_ptr<TControlHandle> Handle);

 private:
  std::unique_ptr<TControlHandle> handle_;
};

#endif  // PELKONV_UI_VCL_CONTROLS_H_

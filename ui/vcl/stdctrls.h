#ifndef PELKONV_UI_VCL_STDCTRLS_H_
#define PELKONV_UI_VCL_STDCTRLS_H_

#include <string>

#include "ui/vcl/controls.h"

// The standard controls. Texts are UTF-8; an "&" in a caption marks the
// letter that clicks the control with Alt, or alone while a button has the
// focus.

// A one-line text field.
class TEdit : public TControl {
 public:
  explicit TEdit(TForm* Parent);

  std::string Text() const;
  void SetText(const std::string& Text);

  // Every typed character, Enter as 13, before the field sees it.
  TKeyPressEvent OnKeyPress;
  // Offers a typed character to OnKeyPress; 0 afterwards when it swallowed
  // the character.
  void OfferKey(char& Key);
};

// A push button; Space, Enter and its letter click it when it has the focus.
class TButton : public TControl {
 public:
  explicit TButton(TForm* Parent);

  void SetCaption(const std::string& Caption);

  TNotifyEvent OnClick;
  // Runs OnClick, as a click does.
  void Click();
};

// A radio button; checking it unchecks the other radio buttons of its parent
// form. Only the checked one is a tab stop; the arrow keys move the focus on
// along the tab order and check a radio button they reach.
class TRadioButton : public TControl {
 public:
  explicit TRadioButton(TForm* Parent);

  void SetCaption(const std::string& Caption);
  bool Checked() const;
  void SetChecked(bool Checked);

  bool IsTabStop() const override { return Checked(); }
};

// A line of text.
class TLabel : public TControl {
 public:
  explicit TLabel(TForm* Parent);

  void SetCaption(const std::string& Caption);

  // The control that the label names: screen readers read the caption as
  // that control's name.
  TControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TControl* Control);

 private:
  TControl* focusControl_ = nullptr;
};

#endif  // PELKONV_UI_VCL_STDCTRLS_H_

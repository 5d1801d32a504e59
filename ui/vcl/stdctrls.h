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

class TRadioGroup;

// A radio button; checking it unchecks its siblings: the other radio buttons
// of its group, or of its parent form when it is in none. Only the checked
// one of each group is a tab stop; the arrow keys move the focus on along
// the tab order and check a radio button they reach.
class TRadioButton : public TControl {
 public:
  explicit TRadioButton(TForm* Parent);

  void SetCaption(const std::string& Caption);
  bool Checked() const;
  void SetChecked(bool Checked);

  // Lays the radio button into a frame of its own, whose radio buttons
  // exclude one another and none outside it. Places stay in the form's
  // client area.
  TRadioGroup* Group() const { return group_; }
  void SetGroup(TRadioGroup* Group);

  bool IsTabStop() const override { return Checked(); }

  // The radio button has become the checked one, by the user or by
  // SetChecked.
  TNotifyEvent OnClick;
  // Runs OnClick.
  void Click();

 private:
  TRadioGroup* group_ = nullptr;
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

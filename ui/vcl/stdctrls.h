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

  // Escape anywhere in the form clicks the form's cancel button.
  bool Cancel = false;
  // Enter on a radio button clicks the form's default button.
  bool Default = false;

  TNotifyEvent OnClick;
  // Runs OnClick, as a click does.
  void Click();
};

// A list that drops down from a one-line field showing the chosen item;
// nothing can be typed into it. The arrows choose too.
class TComboBox : public TControl {
 public:
  explicit TComboBox(TForm* Parent);

  void Clear();
  void AddItem(const std::string& Item);
  // The chosen item, from 0; -1: none.
  int ItemIndex() const;
  // Chooses an item without running OnChange.
  void SetItemIndex(int Index);

  // The user has chosen another item.
  TNotifyEvent OnChange;
  // Runs OnChange.
  void Change();
};

// Lines of text in a fixed-pitch font, which the user can read, select and
// copy but not change. It takes the focus only from a click.
class TMemo : public TControl {
 public:
  explicit TMemo(TForm* Parent);

  // Lines end in LF.
  void SetText(const std::string& Text);
  // Sets Count characters of the line Line (both from 0), from its
  // character First, apart by the selection's colours.
  void Highlight(int Line, int First, int Count);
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

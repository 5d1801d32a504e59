#ifndef PELKONV_UI_VCL_FLTK_BUTTON_WIDGET_H_
#define PELKONV_UI_VCL_FLTK_BUTTON_WIDGET_H_

#include <FL/Fl_Button.H>

// A push button that Enter clicks as well as Space while it has the focus,
// and its letter without moving the focus.
class ButtonWidget : public Fl_Button {
 public:
  ButtonWidget(int x, int y, int w, int h, const char* label = nullptr)
      : Fl_Button(x, y, w, h, label) {}

  int handle(int event) override;
};

#endif  // PELKONV_UI_VCL_FLTK_BUTTON_WIDGET_H_

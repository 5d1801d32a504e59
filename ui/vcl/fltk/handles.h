#ifndef PELKONV_UI_VCL_FLTK_HANDLES_H_
#define PELKONV_UI_VCL_FLTK_HANDLES_H_

// What stands behind forms and controls on FLTK. Only the layer's FLTK
// implementation includes this.

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Widget.H>

class TForm;
class TControl;

// The form's window: keyboard navigation, Escape ignored, closing through
// TForm::Close.
class TFormHandle : public Fl_Double_Window {
 public:
  explicit TFormHandle(TForm* form);

  int handle(int event) override;

  TForm* form() const { return form_; }

 private:
  static void CloseCallback(Fl_Widget* window, void* form);

  TForm* form_;
};

// A control's widget, owned by the form's window. The widget's user_data is
// the control.
class TControlHandle {
 public:
  explicit TControlHandle(Fl_Widget* widget) : widget_(widget) {}

  Fl_Widget* widget() const { return widget_; }

 private:
  Fl_Widget* widget_;
};

// Gives the focus back to the widget that had it, and its window the
// activation, when a modal window opened meanwhile has closed.
class TFocusRestorer {
 public:
  TFocusRestorer() : tracker_(Fl::focus()) {}
  TFocusRestorer(const TFocusRestorer&) = delete;
  TFocusRestorer& operator=(const TFocusRestorer&) = delete;
  ~TFocusRestorer();

 private:
  Fl_Widget_Tracker tracker_;
};

// The control behind a widget, or nullptr.
TControl* ControlOf(const Fl_Widget* widget);

// A dropped or pasted text/uri-list: its first local file goes to the
// form's OnDropFile. False, with nothing done, when the form takes no drops
// or the text names no local file.
bool DropUriList(TForm& form, const char* text, int length);

// Hands an event to FLTK, unless it is input that arrives while a form
// waits for its first drawing inside an event handler.
int DispatchUnlessBlocked(int event, Fl_Window* window);

// Gives every window of the program the program's icon and windowClass as
// its class (window_identity.cc).
void SetWindowIdentity(const char* windowClass);

// Shows a form's window with a fixed border and the maximise button
// (fixed_border.cc).
void ShowWithFixedBorder(Fl_Window& window);

// The screen area of the monitor that holds the active window.
void ActiveMonitorArea(int& x, int& y, int& w, int& h);

#endif  // PELKONV_UI_VCL_FLTK_HANDLES_H_

#ifndef PELKONV_UI_VCL_WIN32_HANDLES_H_
#define PELKONV_UI_VCL_WIN32_HANDLES_H_

// What stands behind forms and controls on Win32. Only the layer's Win32
// implementation includes this.

#include "ui/vcl/win32/windows_api.h"

class TForm;
class TControl;

// The form's top-level window, hidden until the form is shown. The main form
// is owned by the application's window, the other forms by the main form:
// in front of it. None has a taskbar button of its own.
class TFormHandle {
 public:
  explicit TFormHandle(TForm* form);
  TFormHandle(const TFormHandle&) = delete;
  TFormHandle& operator=(const TFormHandle&) = delete;
  ~TFormHandle();

  HWND hwnd() const { return hwnd_; }
  TForm* form() const { return form_; }

  // Whether the form has been shown once.
  bool shown = false;
  // The control that had the focus when the window was last deactivated.
  HWND savedFocus = nullptr;
  // A sizeable form's least client size; 0: the form is not sizeable.
  int minWidth = 0;
  int minHeight = 0;
  // Whether the form is shown modal now: hiding it ends its loop.
  bool modal = false;

 private:
  TForm* form_;
  HWND hwnd_;
};

// A control's child window in its form's window, in the system's dialog
// font. Its GWLP_USERDATA is the control.
class TControlHandle {
 public:
  // Focusable: whether the control can take the keyboard focus at all.
  TControlHandle(TForm* parent, const wchar_t* windowClass, DWORD style,
                 DWORD exStyle, bool focusable);
  TControlHandle(const TControlHandle&) = delete;
  TControlHandle& operator=(const TControlHandle&) = delete;
  virtual ~TControlHandle();

  HWND hwnd() const { return hwnd_; }
  bool focusable() const { return focusable_; }

 private:
  HWND hwnd_;
  bool focusable_;
};

// The system's dialog font (8 points) at the screen's dpi, which every
// control uses.
HFONT DialogFont();

// The program's icon, the first in its resources, at the system's size for
// large icons or for small ones.
HICON ProgramIcon(bool small);

// The application's window (application_window.cc): never seen itself, it
// owns the main form and stands for the program on the taskbar, with its
// title and icon. Created on first use.
HWND ApplicationWindow();
// Puts it on the taskbar, as the main form shows.
void ShowApplicationWindow();
// Minimises it, which hides every form.
void MinimiseApplication();

// While it lives, the message boxes that the thread opens carry the
// program's icon (box_icon.cc).
class TBoxIcon {
 public:
  TBoxIcon();
  TBoxIcon(const TBoxIcon&) = delete;
  TBoxIcon& operator=(const TBoxIcon&) = delete;
  ~TBoxIcon();

 private:
  HHOOK hook_;
};

// The form whose window is window, or nullptr.
TForm* FormOf(HWND window);
// The control behind a child window of a form, or nullptr.
TControl* ControlOf(HWND window);

// Keyboard handling of the forms, for the message loop: tab order, Enter,
// Alt and bare-letter shortcuts, arrows, Escape ignored. True when msg was
// handled and must not be dispatched again.
bool HandleFormKeys(MSG& msg);

// Makes the checked radio button the only radio tab stop of its form.
void SyncRadioTabStops(TForm* form);

class TListView;
// A list's notification to its form (list_view.cc); what the form's
// window answers.
LRESULT NotifyList(TListView& list, const NMHDR& header);

// Ctrl+Home or Ctrl+End on a list (list_view.cc); true when it was one.
bool HandleListKey(const MSG& msg);

// Makes a list's last column as wide as what the others leave.
void FillLastColumn(TControlHandle& list);
// What a drop-down list's window holds below its field (stdctrls.cc).
int DropDownExtra();

// Runs the OnClick of a button; any other control is left alone.
void ClickButton(TControl* control);

#endif  // PELKONV_UI_VCL_WIN32_HANDLES_H_

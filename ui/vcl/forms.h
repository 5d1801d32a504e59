#ifndef PELKONV_UI_VCL_FORMS_H_
#define PELKONV_UI_VCL_FORMS_H_

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "pelkonv/user_interface.h"
#include "ui/vcl/classes.h"

// <windows.h> makes MessageBox a macro for MessageBoxA or MessageBoxW; a
// file that includes it first must not see TApplication's method renamed.
#ifdef MessageBox
#undef MessageBox
#endif

// Forms and the application object. Sizes and places are given in pixels of
// a 96-dpi screen and scaled to the screen (scaling.h).

// What closing a form does with it.
enum TCloseAction {
  caNone,  // the form stays open
  caHide,  // the form is hidden; closing the main form ends the program
  caFree,  // the form is freed once the program next handles messages
};
using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
// A file dropped onto a form, by its full local path (UTF-8 on Windows).
using TDropFileEvent =
    std::function<void(TObject* Sender, const std::string& FileName)>;

// The form's border.
enum TBorderStyle {
  bsSingle,    // fixed: only maximising makes it larger
  bsSizeable,  // the user drags it to any size at least the minimum's
};

// Where a form opens.
enum TPosition {
  poDefault,   // where the window system puts new windows
  poDesigned,  // at Left, Top from the corner of the active window's monitor
};

class TControl;
// The platform's window behind a form; each implementation defines it.
class TFormHandle;

// A top-level window with a single, fixed border. Its controls are the
// components it owns.
class TForm : public TComponent {
 public:
  explicit TForm(TComponent* Owner);
  ~TForm() override;

  void SetCaption(const std::string& Caption);
  void SetClientSize(int ClientWidth, int ClientHeight);
  void SetPosition(TPosition Position, int Left = 0, int Top = 0);
  // Set before the form is first shown. A sizeable form's least client
  // size is SetMinClientSize's, else the one it was given.
  void SetBorderStyle(TBorderStyle BorderStyle);
  void SetMinClientSize(int ClientWidth, int ClientHeight);
  // The client area's size now, in pixels of a 96-dpi screen.
  int ClientWidth() const;
  int ClientHeight() const;

  // Shows the form without making it modal, in front of the others.
  void Show();
  // Shows the form over the active window, modal to the whole program, and
  // returns once it is hidden (closed).
  void ShowModal();
  // Draws what has changed at once, handling no other message; the
  // keyboard and mouse input that came meanwhile never reaches the
  // program's windows.
  void Repaint();
  // Hides the form; it stays to be shown again.
  void Hide();
  // Asks OnClose what to do (caHide unless it says otherwise) and does it.
  void Close();
  // Frees the form once the program next handles messages.
  void Release();

  // The controls in their tab order, those outside it (TabOrder -1) last.
  std::vector<TControl*> ControlsInTabOrder() const;
  // Moves the focus to the next (or previous) control in the tab order,
  // counting only tab stops when CheckTabStop is set.
  void SelectNext(TControl* Current, bool GoForward, bool CheckTabStop);
  // An arrow key on Current: from a button or a radio button the focus moves
  // to the next (or previous) control in the tab order, tab stop or not, and
  // a radio button reached so is checked. False, with nothing done, on any
  // other control.
  bool SelectByArrow(TControl* Current, bool GoForward);

  TCloseEvent OnClose;
  // Keys pressed on any of the form's controls, before the control sees
  // them (Sender: the control).
  TKeyEvent OnKeyDown;
  // Offers a key to OnKeyDown; 0 afterwards when it swallowed the key.
  void KeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
  // The control that has the focus when the form is first shown; the
  // first in the tab order when none is set.
  TControl* ActiveControl = nullptr;
  // The client area has changed its size.
  TNotifyEvent OnResize;
  // Runs OnResize.
  void Resize();
  // Set before the form is first shown, the form takes files dropped onto
  // it, the first of several.
  TDropFileEvent OnDropFile;
  // Runs OnDropFile, as a drop does.
  void DropFile(const std::string& FileName);

  TFormHandle& Handle() const { return *handle_; }
  TBorderStyle BorderStyle() const { return borderStyle_; }

 private:
  std::unique_ptr<TFormHandle> handle_;
  TPosition position_ = poDefault;
  TBorderStyle borderStyle_ = bsSingle;
  // In the screen's pixels.
  int left_ = 0;
  int top_ = 0;
};

// The program: its forms, its message loop and its message boxes.
class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Sets up the platform's look and the program's title.
  void Initialize();

  // Creates a form owned by the application; the first is the main form.
  template <class TFormClass>
  void CreateForm(TFormClass*& Reference) {
    Reference = new TFormClass(this);
    if (MainForm == nullptr) MainForm = Reference;
  }

  // Shows the main form and handles messages until Terminate, then frees
  // the forms.
  void Run();
  void Terminate();

  // A box with the icon, the text, the caption and one OK button, modal to
  // the whole program. Line ends in Text (CR LF, LF CR, CR, LF) break lines.
  void MessageBox(const std::string& Text, const std::string& Caption,
                  pelkonv::TMessageIcon Icon);
  // A box as MessageBox's with a button for each of Buttons' captions
  // instead of OK, in that order ("&" marks a button's Alt letter).
  // DefaultButton starts with the focus and Enter clicks it; Escape and
  // closing the box choose CancelButton. A button with a handler in
  // Actions (at its index) runs it and leaves the box open: it answers
  // nothing. Returns the index of the button chosen.
  int QuestionBox(const std::string& Text, const std::string& Caption,
                  pelkonv::TMessageIcon Icon,
                  const std::vector<std::string>& Buttons, int DefaultButton,
                  int CancelButton,
                  const std::vector<std::function<void()>>& Actions = {});

  // The general error report: a stop box captioned with the title, for a
  // failure that left an event handler.
  void ShowException(const std::exception& E);

  // The executable's name: no folder, cut at the first ".", all but the
  // first character in lower case.
  std::string Title;
  TForm* MainForm = nullptr;

 private:
  bool terminated_ = false;
};

extern TApplication* Application;

// Runs an event handler; a failure that leaves it goes to the general error
// report. Every event of the layer reaches its handler through this.
void Dispatch(const std::function<void()>& Handler);

#endif  // PELKONV_UI_VCL_FORMS_H_

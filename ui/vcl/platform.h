#ifndef PELKONV_UI_VCL_PLATFORM_H_
#define PELKONV_UI_VCL_PLATFORM_H_

// What the layer's shared code asks of the platform it runs on. Each
// implementation of the layer (qt/, win32/) defines all of it; the shared
// code reaches the platform through nothing else.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pelkonv/user_interface.h"

class TControlHandle;
class TFormHandle;

namespace platform {

// --- The application

// The running executable's full path, in UTF-8.
std::string ExecutablePath();

// The arguments that follow the program's name on its command line, in
// UTF-8.
std::vector<std::string> CommandLineArguments();

// Sets up the platform's look and its common controls.
void Initialize();
// Releases what Initialize set up, once the forms are gone.
void Finalize();

// The dots per inch of the pixels in which the platform takes places and
// sizes, by which the layer scales the forms (see scaling.h); 96 or more.
// A platform that scales windows itself to the screen takes pixels of a
// 96-dpi screen.
int ScreenDpi();

// Waits for the next message and handles it; false when the system ends the
// program's message loop.
bool HandleMessage();

// Hides every window of the program; the message loop ends at its next
// turn.
void EndMessageLoop();

// The message box: the icon, Text (lines ending in LF), the caption and one
// OK button, modal to the whole program. Returns when it is closed.
void ShowMessageBox(const std::string& Text, const std::string& Caption,
                    pelkonv::TMessageIcon Icon);
// The same box with these buttons instead of OK, those with an action
// leaving it open (see TApplication::QuestionBox); returns the index of the
// button chosen.
int ShowQuestionBox(const std::string& Text, const std::string& Caption,
                    pelkonv::TMessageIcon Icon,
                    const std::vector<std::string>& Buttons, int DefaultButton,
                    int CancelButton,
                    const std::vector<std::function<void()>>& Actions);

// --- Forms and controls, in the screen's pixels

// The size of the form's client area; the user cannot change it.
void SetClientArea(TFormHandle& Form, int Width, int Height);
// The least size of a sizeable form's client area, which the user may
// change from now on.
void MakeSizeable(TFormHandle& Form, int MinWidth, int MinHeight);
// The size of the form's client area now.
int ClientAreaWidth(const TFormHandle& Form);
int ClientAreaHeight(const TFormHandle& Form);

// The clipboard now holds Text (UTF-8).
void CopyToClipboard(const std::string& Text);

// The control's place in its form's client area.
void PlaceControl(TControlHandle& Control, int Left, int Top, int Width,
                  int Height);

// --- Controls

// Whether the control can take the keyboard focus now, its place in the tab
// order aside: it is visible, enabled and of a kind that takes the focus.
bool CanTakeFocus(const TControlHandle& Control);

// Shows Position of Max on a progress bar (0 <= Position <= Max); it is
// drawn when the form is next repainted.
void ShowProgress(TControlHandle& Bar, std::int64_t Max, std::int64_t Position);

// Sets or clears the mark of this one radio button; its siblings are left as
// they are.
void SetCheckMark(TControlHandle& Radio, bool Checked);

// Makes the radio button one of the group's own: it and its siblings there
// exclude one another, and no other radio button of the form.
void JoinRadioGroup(TControlHandle& Radio, TControlHandle& Group);

// Lets the control take input, or greys it out.
void EnableControl(TControlHandle& Control, bool Enabled);

// Makes the label's caption the control's name for screen readers.
void NameByLabel(TControlHandle& Control, TControlHandle& Label);
// Names a control that no label names, for screen readers.
void NameControl(TControlHandle& Control, const std::string& Name);

}  // namespace platform

#endif  // PELKONV_UI_VCL_PLATFORM_H_

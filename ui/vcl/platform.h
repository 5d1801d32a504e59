#ifndef PELKONV_UI_VCL_PLATFORM_H_
#define PELKONV_UI_VCL_PLATFORM_H_

// What the layer's shared code asks of the platform it runs on. Each
// implementation of the layer (fltk/, win32/) defines all of it; the shared
// code reaches the platform through nothing else.

#include <cstdint>
#include <string>
#include <vector>

#include "pelkonv/user_interface.h"

class TControlHandle;

namespace platform {

// --- The application

// The running executable's full path, in UTF-8.
std::string ExecutablePath();

// The arguments that follow the program's name on its command line, in
// UTF-8.
std::vector<std::string> CommandLineArguments();

// Sets up the platform's look and its common controls.
void Initialize();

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

}  // namespace platform

#endif  // PELKONV_UI_VCL_PLATFORM_H_

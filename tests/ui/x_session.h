#ifndef PELKONV_TESTS_UI_X_SESSION_H_
#define PELKONV_TESTS_UI_X_SESSION_H_

// Driving real windows: an X server of the tests' own, the program under
// test, and xdotool, xclip and import acting as the user.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

// Xvfb on a free display, which becomes this process's DISPLAY.
class XServer {
 public:
  XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  ~XServer();

 private:
  pid_t pid_ = -1;
};

// A program running in a folder of its own, with the arguments given.
class Process {
 public:
  Process(const std::string& path, const std::filesystem::path& folder,
          const std::vector<std::string>& arguments = {});
  Process(const Process&) = delete;
  Process& operator=(const Process&) = delete;
  ~Process();  // kills the program if it still runs

  // Its exit code once it has ended (128 + the signal's number when a
  // signal ended it), or -1 when it is still running after a generous wait.
  int Wait();

  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
};

// A shell command's standard output.
std::string Shell(const std::string& command);
// text quoted for the shell.
std::string Quoted(const std::string& text);

// The visible window whose name is exactly name, waiting for it to appear;
// empty if none appears in a generous time. (Names are compared whole, as
// xdotool's own search misses non-ASCII titles.)
std::string WaitForWindow(const std::string& name);
// The visible window with exactly this name now, or empty.
std::string FindWindow(const std::string& name);
// Whether a visible window has exactly this name now.
bool WindowShown(const std::string& name);
// Waits until no visible window has that name; false if one stays.
bool WaitUntilGone(const std::string& name);

// Keyboard input to a window: it gets the focus first.
void PressKeys(const std::string& window, const std::string& keys);
void TypeText(const std::string& window, const std::string& text);

// Asks a window to close, as a window manager's close button does.
void CloseWindow(const std::string& window);

// Puts text on the clipboard as the given target type and waits until it
// is there.
void PutOnClipboard(const std::string& text,
                    const std::string& type = "UTF8_STRING");
// The clipboard's text.
std::string ClipboardText();
// The clipboard's text once it is expected, or what it holds after a
// generous wait.
std::string AwaitClipboard(const std::string& expected);

// A message box's caption and text, copied by Ctrl+C in the box's
// clipboard layout.
std::string CopyBoxText(const std::string& window);
// The clipboard layout of a message box with one OK button.
std::string BoxLayout(const std::string& caption, const std::string& text);

// A window's picture (or the whole screen for window "root") kept in the
// build folder's screenshots.
void Screenshot(const std::string& window, const std::string& name);

#endif  // PELKONV_TESTS_UI_X_SESSION_H_

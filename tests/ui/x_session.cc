/*
 * Runs programs on a private virtual X display and drives them as a user would, with keys, window
 * closing and the clipboard. Starting the X server sets DISPLAY in this process, and the shell
 * tools, the started programs and the direct Xlib connection pick it up from there, so the server
 * has to come first. Windows are found by exact name and then passed around as the decimal id that
 * xdotool prints. Since X clients act asynchronously, the waiting functions poll against a shared
 * time limit and report the last state seen when it runs out.
 */
#include "tests/ui/x_session.h"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
// Long enough for a slow machine; a test fails only when it runs out.
constexpr auto kPatience = std::chrono::seconds(30);
constexpr auto kPollInterval = std::chrono::milliseconds(20);

// Visible windows as "id<TAB>name" lines.
std::vector<std::pair<std::string, std::string>> VisibleWindows() {
  std::istringstream lines(Shell(
      "for w in $(xdotool search --onlyvisible --name '' 2>/dev/null); do "
      "printf '%s\\t' $w; xdotool getwindowname $w; done"));
  std::vector<std::pair<std::string, std::string>> windows;
  for (std::string line; std::getline(lines, line);) {
    // Splitting at the first tab keeps further tabs in the name. A line without a tab, such as the
    // rest of a name with a line break in it, is dropped.
    const std::size_t tab = line.find('\t');
    if (tab != std::string::npos) {
      windows.emplace_back(line.substr(0, tab), line.substr(tab + 1));
    }
  }
  return windows;
}

// With --sync xdotool returns once the focus has moved; otherwise keys sent right after could
// reach the window focused before.
void Focus(const std::string& window) {
  Shell("xdotool windowfocus --sync " + window);
}

}  // namespace

XServer::XServer() {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
  pid_ = fork();
  if (pid_ == 0) {
    close(pipeFds[0]);
    const std::string fd = std::to_string(pipeFds[1]);
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0",
           "1024x768x24", "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  // The parent must drop its copy of the write end. If Xvfb exits without reporting a display, the
  // read below then sees end of file instead of blocking forever.
  close(pipeFds[1]);
  std::string display;
  char c = 0;
  while (read(pipeFds[0], &c, 1) == 1 && c != '\n') display += c;
  close(pipeFds[0]);
  if (display.empty()) throw std::runtime_error("Xvfb did not start");
  // Xvfb writes just the number and a newline, so "99" becomes ":99". Children started later
  // inherit the variable.
  setenv("DISPLAY", (":" + display).c_str(), 1);
}

XServer::~XServer() {
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
}

Process::Process(const std::string& path, const std::filesystem::path& folder,
                 const std::vector<std::string>& arguments) {
  // The array borrows the strings' memory, which stays valid up to execv. The path itself serves
  // as argv[0], and execv needs the closing null.
  std::vector<char*> argv = {const_cast<char*>(path.c_str())};
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  pid_ = fork();
  if (pid_ == 0) {
    // The folder changes before execv, so a relative path is looked up from there. Wait reports
    // 126 when the folder can't be entered and 127 when the program can't be run.
    if (chdir(folder.c_str()) != 0) _exit(126);
    // In a sanitizer build, leaks of the font libraries are not the
    // program's.
    const char* lsanOptions = getenv("LSAN_OPTIONS");
    const std::string options =
        std::string(lsanOptions != nullptr ? lsanOptions : "") +
        ":suppressions=" LSAN_SUPPRESSIONS;
    setenv("LSAN_OPTIONS", options.c_str(), 1);
    execv(path.c_str(), argv.data());
    _exit(127);
  }
}

Process::~Process() {
  // After a successful Wait the id is -1, and kill(-1) would signal every process the user may
  // signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  waitpid(pid_, nullptr, 0);
}

// Returns the exit code, or 128 plus the signal number: a crash with signal 11 gives 139. On
// timeout it returns -1 and keeps the id, so the destructor still kills and reaps the program.
int Process::Wait() {
  const auto deadline = Clock::now() + kPatience;
  int status = 0;
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (Clock::now() > deadline) return -1;
    std::this_thread::sleep_for(kPollInterval);
  }
  pid_ = -1;
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Returns standard output alone, not the exit status. Reading goes on until every holder of the
// pipe's write end has closed it, including background children of the command.
std::string Shell(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("popen: " + command);
  char buffer[4096];
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
    output.append(buffer, n);
  }
  pclose(pipe);
  return output;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added,
      // and a new one opened: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

std::string WaitForWindow(const std::string& name) {
  const auto deadline = Clock::now() + kPatience;
  for (;;) {
    std::string id = FindWindow(name);
    if (!id.empty() || Clock::now() > deadline) return id;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string FindWindow(const std::string& name) {
  for (const auto& [id, windowName] : VisibleWindows()) {
    if (windowName == name) return id;
  }
  return "";
}

bool WindowShown(const std::string& name) { return !FindWindow(name).empty(); }

bool WaitUntilGone(const std::string& name) {
  const auto deadline = Clock::now() + kPatience;
  while (WindowShown(name)) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

void PressKeys(const std::string& window, const std::string& keys) {
  Focus(window);
  // The keys go in unquoted, so the shell splits "Tab Return" into two keystrokes sent in turn.
  Shell("xdotool key " + keys);
}

void TypeText(const std::string& window, const std::string& text) {
  Focus(window);
  // The -- lets text that begins with a dash be typed instead of read as an option.
  Shell("xdotool type --delay 1 -- " + Quoted(text));
}

// Asks the program to close its window, as a window manager does for its close button, so the
// program's own close handling runs.
void CloseWindow(const std::string& window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) throw std::runtime_error("no X display");
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = std::stoul(window);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] =
      static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the event goes to the client that created the window. XCloseDisplay
  // then flushes it out.
  XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
  XCloseDisplay(display);
}

// xclip serves the clipboard from a child of its own, so the text is there
// only a little later.
void PutOnClipboard(const std::string& text, const std::string& type) {
  // printf %s adds no newline and leaves backslashes and percent signs alone, as the comparison
  // below needs an exact match. The redirection keeps xclip's lasting child off Shell's pipe,
  // which would otherwise stay open.
  Shell("printf %s " + Quoted(text) + " | xclip -selection clipboard -t " +
        type + " -i >/dev/null 2>&1");
  const auto deadline = Clock::now() + kPatience;
  while (Shell("xclip -o -selection clipboard -t " + type + " 2>/dev/null") !=
             text &&
         Clock::now() < deadline) {
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string ClipboardText() {
  return Shell("xclip -o -selection clipboard 2>/dev/null");
}

std::string AwaitClipboard(const std::string& expected) {
  const auto deadline = Clock::now() + kPatience;
  for (;;) {
    std::string text = ClipboardText();
    if (text == expected || Clock::now() > deadline) return text;
    std::this_thread::sleep_for(kPollInterval);
  }
}

std::string CopyBoxText(const std::string& window) {
  // First a marker of the tests' own takes the clipboard, so that only the
  // box's copy counts.
  static int copies = 0;
  // The counter makes each marker differ from the last, so one left from an earlier call can't
  // pass for the new one.
  const std::string marker = "pelkonv-test-marker-" + std::to_string(++copies);
  PutOnClipboard(marker);
  const auto deadline = Clock::now() + kPatience;
  PressKeys(window, "ctrl+c");
  for (;;) {
    std::string text = ClipboardText();
    // Empty output counts as not copied yet. On timeout the caller gets the marker or an empty
    // string back.
    if ((text != marker && !text.empty()) || Clock::now() > deadline) {
      return text;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
}

// Builds the expected copy of a message box with an OK button. Caption "A" and text "B" give seven
// lines: dashes, A, dashes, B, dashes, OK, dashes.
std::string BoxLayout(const std::string& caption, const std::string& text) {
  const std::string line = "---------------------------\n";
  return line + caption + "\n" + line + text + "\n" + line + "OK\n" + line;
}

void Screenshot(const std::string& window, const std::string& name) {
  std::filesystem::create_directories(SCREENSHOT_DIR);
  const std::string file = std::string(SCREENSHOT_DIR) + "/" + name + ".png";
  Shell("import -window " + window + " " + Quoted(file));
}

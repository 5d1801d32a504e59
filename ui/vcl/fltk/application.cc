// The application's platform part on FLTK.

#include <FL/Fl.H>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ui/vcl/fltk/handles.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/scaling.h"

namespace {

// The classic dialog look: button face, a sans font standing in for
// MS Sans Serif 8 pt, in pixels of a 96-dpi screen.
constexpr unsigned char kButtonFace[] = {212, 208, 200};
constexpr Fl_Fontsize kFontSize = 11;

}  // namespace

namespace platform {

std::string ExecutablePath() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

// The kernel keeps the command line as the program received it: each
// argument ending in a zero byte, the program's name first.
std::vector<std::string> CommandLineArguments() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  const std::string line{std::istreambuf_iterator<char>(file),
                         std::istreambuf_iterator<char>()};
  std::vector<std::string> arguments;
  std::size_t start = line.find('\0');
  if (start == std::string::npos) return arguments;
  for (std::size_t end; (end = line.find('\0', ++start)) != std::string::npos;
       start = end) {
    arguments.push_back(line.substr(start, end - start));
  }
  return arguments;
}

void Initialize() {
  Fl::scheme("none");
  Fl::background(kButtonFace[0], kButtonFace[1], kButtonFace[2]);
  FL_NORMAL_SIZE = Scaled(kFontSize);
  Fl::visible_focus(1);
  Fl::event_dispatch(DispatchUnlessBlocked);
  SetWindowIdentity(Application->Title.c_str());
}

bool HandleMessage() {
  Fl::wait(1e20);
  return true;
}

void EndMessageLoop() {
  while (Fl_Window* window = Fl::first_window()) window->hide();
}

}  // namespace platform

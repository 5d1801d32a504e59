// The command line; the platform's part is in platform.h.

#include "ui/vcl/command_line.h"

#include <vector>

#include "ui/vcl/platform.h"

namespace {

// Read from the platform at the first call and kept, so later calls return the same list.
const std::vector<std::string>& Arguments() {
  static const std::vector<std::string> arguments =
      platform::CommandLineArguments();
  return arguments;
}

}  // namespace

int ParamCount() { return static_cast<int>(Arguments().size()); }

std::string ParamStr(int Index) {
  if (Index == 0) return platform::ExecutablePath();
  if (Index < 0 || Index > ParamCount()) return "";
  // The list leaves out the program's name, so argument 1 is element 0 and the last one is element
  // ParamCount() - 1.
  return Arguments()[static_cast<std::size_t>(Index - 1)];
}

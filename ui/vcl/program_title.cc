#include "ui/vcl/program_title.h"

#include <cctype>

std::string ProgramTitle(const std::string& Path) {
  std::string title = Path.substr(Path.find_last_of('/') + 1);
  title = title.substr(0, title.find('.'));
  for (std::size_t i = 1; i < title.size(); ++i) {
    title[i] =
        static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  }
  return title;
}

/*
 * Derives the program's title from the path of its executable.
 */
#include "ui/vcl/program_title.h"

#include <cctype>
#include <filesystem>

std::string ProgramTitle(const std::string& Path) {
  // As char8_t the bytes are read as UTF-8, whatever the platform's narrow encoding.
  const std::u8string name =
      std::filesystem::path(std::u8string(Path.begin(), Path.end()))
          .filename()
          .u8string();
  std::string title(name.begin(), name.end());
  title = title.substr(0, title.find('.'));
  for (std::size_t i = 1; i < title.size(); ++i) {
    // A negative char would be undefined for tolower.
    title[i] =
        static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
  }
  return title;
}

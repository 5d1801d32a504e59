#include "tests/support/journal_text.h"

#include <sys/stat.h>

#include "tests/support/temp_folder.h"

std::string JournalText(const std::vector<std::string>& names,
                        bool replacing) {
  std::string text = "Pelkonv journal 3\nfile #\n";
  for (const std::string& name : names) {
    text += std::to_string(name.size()) + " " + name + "\n";
  }
  return text + (replacing ? "replacing\n" : "");
}

// Written twice: the file's number is known only once it exists, and
// writing it again in place keeps the number.
std::string WriteOwnJournal(const std::filesystem::path& path,
                            const std::string& text) {
  WriteFile(path, "");
  struct stat status;
  std::string written = text;
  const std::size_t mark = written.find("file #\n");
  if (::stat(path.string().c_str(), &status) == 0 &&
      mark != std::string::npos) {
    written.replace(mark + 5, 1, std::to_string(status.st_ino));
  }
  WriteFile(path, written);
  return written;
}

/*
 * Produces the texts and files of a run's journal for tests. Each record lies in a per-user state
 * folder under /tmp and holds only the journal's header; its name is derived from the journal's
 * file name, so WriteRecord and RemoveRecord find the same file without shared state.
 * TestStateHome makes the folder on demand and registers it with a static object, which removes it
 * at normal process exit.
 */
#include "tests/support/journal_text.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <set>
#include <string_view>

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The state homes made, removed when the process ends.
class TStateHomes {
 public:
  ~TStateHomes() {
    // With an error_code, a failed removal does not throw out of the destructor.
    std::error_code error;
    for (const fs::path& home : homes_) fs::remove_all(home, error);
  }
  void Add(const fs::path& home) { homes_.insert(home); }

 private:
  std::set<fs::path> homes_;
};

TStateHomes& StateHomes() {
  static TStateHomes homes;
  return homes;
}

// The journal's header: all but its markers, which begin a line.
std::string Header(const std::string& text) {
  const std::size_t markers = text.find("\nrepl");
  // The + 1 keeps the newline that ends the header's last line: "keys\nreplacing\n" gives
  // "keys\n".
  return markers == std::string::npos ? text : text.substr(0, markers + 1);
}

// The record of the journal at path in user's state folder; empty for a
// file that is not named as a journal ("w2", to be linked to one).
fs::path RecordPath(const fs::path& journal, uid_t user) {
  const std::string name = journal.filename().string();
  const std::string_view prefix = ".pelkonv-";
  // The prefix has 9 characters, so a name needs at least 25; whatever follows the 16 characters
  // of the id is ignored.
  if (!name.starts_with(prefix) || name.size() < prefix.size() + 16) return {};
  const std::string id = name.substr(prefix.size(), 16);
  return TestStateHome(user) / "pelkonv" / ("run-" + id);
}

}  // namespace

std::string JournalText(const std::vector<std::string>& names,
                        bool replacing) {
  std::string text = "Pelkonv journal 4\nkeys\n";
  for (const std::string& name : names) {
    // The length counts bytes: "a.txt" gives the line "5 a.txt".
    text += std::to_string(name.size()) + " " + name + "\n";
  }
  return text + (replacing ? "replacing\n" : "");
}

fs::path TestStateHome(uid_t user) {
  const fs::path home = fs::path("/tmp") /
                        ("pelkonv-test-state-" + std::to_string(::getpid()) +
                         "-" + std::to_string(user));
  if (!fs::exists(home)) {
    fs::create_directories(home / "pelkonv");
    ::chmod(home.c_str(), 0700);
    ::chmod((home / "pelkonv").c_str(), 0700);
    ::chown(home.c_str(), user, user);
    ::chown((home / "pelkonv").c_str(), user, user);
    StateHomes().Add(home);
  }
  return home;
}

void UseTestStateHome() {
  ::setenv("XDG_STATE_HOME", TestStateHome().c_str(), 1);
}

void WriteRecord(const fs::path& journal, const std::string& text,
                 uid_t user) {
  const fs::path record = RecordPath(journal, user);
  if (record.empty()) return;
  // Removing first makes WriteFile create a new file instead of writing into an existing one; a
  // record that does not exist is no error here.
  fs::remove(record);
  WriteFile(record, Header(text));
  ::chown(record.c_str(), user, user);
  ::chmod(record.c_str(), 0600);
}

void RemoveRecord(const fs::path& journal, uid_t user) {
  const fs::path record = RecordPath(journal, user);
  if (!record.empty()) fs::remove(record);
}

std::string WriteOwnJournal(const fs::path& path, const std::string& text) {
  WriteFile(path, text);
  WriteRecord(path, text);
  return text;
}

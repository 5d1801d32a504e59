// Plants fuzzed files at the hidden names of conversion runs (journals,
// temporaries, backups, the lock) and at the outputs' names, then converts
// the export beside them, and checks what must always hold whatever was
// planted: the conversion ends with one message, the export is untouched,
// nothing outside the folder changes (links lead there), in the folder
// nothing changes but the outputs and the runs' hidden files, and a file
// reported as ignored is left as it was.
//
// Input: a list of plants, each a kind byte, a name byte, a length byte and
// that many bytes of content (for a file; for a hard link, the first picks
// the file it is another name of) or of nothing else. The first "#" in a
// planted file's content becomes the file's own number (its inode), as
// runs before records wrote it on their journals' "file" line. A journal
// planted as this program makes its files has its record in the user's
// state folder, as a run of the user's makes it; a forged one a record
// that holds something else.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz/fuzz_support.h"
#include "pelkonv/log_converter.h"
#include "tests/support/quiet_ui.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Writes content to a new file at path with its first "#" replaced by the
// file's number: written twice, the second time in place, which keeps the
// number.
void WriteOwnNumber(const fs::path& path, std::string content) {
  WriteFile(path, content);
  const std::size_t mark = content.find('#');
  struct stat status;
  if (mark == std::string::npos || ::lstat(path.c_str(), &status) != 0) {
    return;
  }
  content.replace(mark, 1, std::to_string(status.st_ino));
  WriteFile(path, content);
}

// The state folder's home of the runs here, made owner-only; its records
// go with each input.
fs::path StateHome() {
  const fs::path home = FuzzFolder() / "state";
  std::error_code error;
  fs::remove_all(home, error);
  fs::create_directories(home / "pelkonv");
  ::chmod(home.c_str(), 0700);
  ::chmod((home / "pelkonv").c_str(), 0700);
  ::setenv("XDG_STATE_HOME", home.c_str(), 1);
  return home;
}

// Makes the record of the journal named name, holding text's header (all
// but the markers that begin its lines); nothing for any other name.
void WriteRecord(const fs::path& home, const std::string& name,
                 const std::string& text) {
  const std::string_view suffix = ".journal";
  if (!name.ends_with(suffix)) return;
  const std::string id = name.substr(9, name.size() - 9 - suffix.size());
  const std::size_t markers = text.find("\nrepl");
  WriteFile(home / "pelkonv" / ("run-" + id),
            markers == std::string::npos ? text : text.substr(0, markers + 1));
}

constexpr char kExport[] =
    "Vardun\r\nSP9PKZ log\r\n\r\nDATA     TIME   QRG\r\n---\r\n\r\n"
    "12-03-05 1234    14.195 SP5ABC      S 59  57  Jan        Warszawa"
    "        KO02MD + Y\r\n"
    "24-12-99  915   145.500 DL1ABC      F 59  57  Hans       V.DJ9ZB"
    "                  D\r\n";

// The names a plant can take: the runs' hidden names for two run ids, with
// keys for a journal to name on its "file" line (the first run's outputs 0
// to 2: "file # 00000000000000a0 00000000000000b0 00000000000000a1 ...",
// the second's output 0: "file # 00000000000000c0 00000000000000d0") and
// without keys, as runs before keys named their files; the lock, the
// outputs, and a name of nobody's.
constexpr char kRunA[] = ".pelkonv-0123456789abcdef";
constexpr char kRunB[] = ".pelkonv-00000000000000aa";
const std::string kNames[] = {
    std::string(kRunA) + ".journal",
    std::string(kRunA) + "-0-00000000000000a0.tmp",
    std::string(kRunA) + "-1-00000000000000a1.tmp",
    std::string(kRunA) + "-2-00000000000000a2.tmp",
    std::string(kRunA) + "-0-00000000000000b0.old",
    std::string(kRunA) + "-1-00000000000000b1.old",
    std::string(kRunA) + "-2-00000000000000b2.old",
    std::string(kRunB) + ".journal",
    std::string(kRunB) + "-0-00000000000000c0.tmp",
    std::string(kRunB) + "-0-00000000000000d0.old",
    std::string(kRunA) + "-0.tmp",
    std::string(kRunA) + "-1.tmp",
    std::string(kRunA) + "-2.tmp",
    std::string(kRunA) + "-0.old",
    std::string(kRunA) + "-1.old",
    std::string(kRunA) + "-2.old",
    std::string(kRunB) + "-0.tmp",
    std::string(kRunB) + "-0.old",
    ".pelkonv-" + std::to_string(::geteuid()) + ".lock",
    "eksport.adi",
    "qsl_manager.txt",
    "eksport.adx",
    "notes.txt",
};

// Where a planted link leads.
const char* const kLinkTargets[] = {"../outside/important.txt", "../outside",
                                    "eksport.txt", "notes.txt", "missing"};

// A quiet user interface that keeps the names of the files reported as
// ignored.
class TIgnoringUi : public TQuietUi {
 public:
  std::set<std::string> Ignored;

  void ReportIgnoredFile(const std::string& path, pelkonv::TIgnoredKind kind,
                         std::int64_t /*others*/) override {
    if (kind != pelkonv::igOthers) {
      Ignored.insert(fs::path(path).filename().string());
    }
  }
};

bool MayChange(const std::string& name) {
  return name.starts_with(".pelkonv-") || name == "eksport.adi" ||
         name == "qsl_manager.txt";
}

// Every entry below folder: its kind and bytes, or where a link leads.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> entries;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const fs::file_status status = entry.symlink_status(error);
    if (fs::is_symlink(status)) {
      entries[name] = "-> " + fs::read_symlink(entry.path(), error).string();
    } else if (fs::is_regular_file(status)) {
      entries[name] = ReadFile(entry.path());
    } else {
      entries[name] = fs::is_directory(status) ? "(folder)" : "(other)";
    }
  }
  return entries;
}

void Plant(const fs::path& folder, const fs::path& home,
           const std::uint8_t* data, std::size_t size) {
  std::size_t at = 0;
  while (at + 3 <= size) {
    const std::uint8_t kind = data[at] % 8;
    const std::string& name = kNames[data[at + 1] % std::size(kNames)];
    const std::size_t length = std::min<std::size_t>(data[at + 2], size - at - 3);
    const std::string content(reinterpret_cast<const char*>(data) + at + 3,
                              length);
    at += 3 + length;
    const fs::path path = folder / name;
    std::error_code error;
    fs::remove_all(path, error);
    switch (kind) {
      case 0:  // as this program makes its files
      case 1:
        WriteOwnNumber(path, content);
        WriteRecord(home, name, content);
        ::chmod(path.c_str(), kind == 0 ? 0600 : 0644);
        break;
      case 2:
        fs::create_symlink(kLinkTargets[length % std::size(kLinkTargets)],
                           path, error);
        break;
      case 3:
        fs::create_directory(path, error);
        break;
      case 4:
        ::mkfifo(path.c_str(), 0600);
        break;
      case 5:
        WriteOwnNumber(path, content);
        ::chmod(path.c_str(), 0400);
        break;
      case 6: {  // another name of a file outside or in the folder
        const std::size_t pick =
            content.empty() ? 0 : static_cast<std::uint8_t>(content[0]);
        const std::size_t count = std::size(kLinkTargets) + std::size(kNames);
        const std::string other =
            pick % count < std::size(kLinkTargets)
                ? kLinkTargets[pick % count]
                : kNames[pick % count - std::size(kLinkTargets)];
        fs::create_hard_link(folder / other, path, error);
        break;
      }
      case 7:  // a journal with a forged proof: its record says otherwise
        WriteFile(path, content);
        ::chmod(path.c_str(), 0600);
        WriteRecord(home, name, "forged\n" + content);
        break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const fs::path shared = FuzzFolder() / "shared";
  const fs::path outside = FuzzFolder() / "outside";
  std::error_code error;
  fs::remove_all(shared, error);
  fs::remove_all(outside, error);
  fs::create_directory(shared);
  fs::create_directory(outside);
  WriteFile(outside / "important.txt", "the user's own file\n");
  WriteFile(shared / "eksport.txt", kExport);
  WriteFile(shared / "notes.txt", "nobody's\n");
  Plant(shared, StateHome(), data, size);
  const auto outsideBefore = Snapshot(outside);
  const auto before = Snapshot(shared);

  TIgnoringUi ui;
  pelkonv::TLogConverter converter(ui);
  try {
    converter.Convert((shared / "eksport.txt").string(), pelkonv::dfDDMMRR);
  } catch (const std::exception&) {
    ++ui.Messages;  // shown as the program's error report
  }

  if (ui.Messages != 1) Fail("not exactly one message");
  if (ReadFile(shared / "eksport.txt") != kExport) Fail("the export changed");
  if (Snapshot(outside) != outsideBefore) Fail("a file outside changed");
  auto after = Snapshot(shared);
  for (const auto& [name, entry] : before) {
    if (MayChange(name) && !ui.Ignored.contains(name)) continue;
    const auto found = after.find(name);
    if (found == after.end() || found->second != entry) {
      Fail(name + " changed");
    }
  }
  for (const auto& [name, entry] : after) {
    if (!MayChange(name) && !before.contains(name)) Fail(name + " appeared");
  }
  return 0;
}

// Where the file dialog opens, and with which name.

#include "ui/dialog_start.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The current directory for the time of a test, put back afterwards.
class CurrentDirectory {
 public:
  explicit CurrentDirectory(const fs::path& folder)
      : previous_(fs::current_path()) {
    fs::current_path(folder);
  }
  CurrentDirectory(const CurrentDirectory&) = delete;
  CurrentDirectory& operator=(const CurrentDirectory&) = delete;
  ~CurrentDirectory() {
    std::error_code error;
    fs::current_path(previous_, error);
  }

 private:
  fs::path previous_;
};

TEST(DialogStartTest, FieldsFolderElseLastChosenElseCurrent) {
  const TTempFolder root;
  const std::string log = root / "log";
  const std::string chosen = root / "chosen";
  const std::string current = root / "cwd";
  for (const std::string& folder : {log, chosen, current}) {
    fs::create_directory(folder);
  }
  fs::create_directory(root / "cwd" / "sub");
  const CurrentDirectory inCurrent(current);
  const struct {
    std::string field;
    std::string lastChosen;
    std::string folder;
    std::string name;
  } cases[] = {
      // The field's folder, with its name, whatever was chosen before.
      {log + "/eksport.txt", "", log, "eksport.txt"},
      {log + "/nowy.txt", chosen, log, "nowy.txt"},
      {log + "/", chosen, log, ""},
      {"sub/eksport.txt", chosen, current + "/sub", "eksport.txt"},
      // A bare name belongs to the current directory: it goes with that
      // folder only, never with the one chosen before.
      {"eksport.txt", chosen, chosen, ""},
      {"eksport.txt", "", current, "eksport.txt"},
      {"", chosen, chosen, ""},
      {"", "", current, ""},
      // A folder that is not there: its name goes with no other folder.
      {root / "brak" / "eksport.txt", chosen, chosen, ""},
      {root / "brak" / "eksport.txt", "", current, ""},
      {"eksport.txt", root / "usunięty", current, "eksport.txt"},
  };
  for (const auto& start : cases) {
    SCOPED_TRACE(start.field + " | " + start.lastChosen);
    const TDialogStart got =
        DialogStart(start.field, start.lastChosen, root / "program", log);
    EXPECT_EQ(got.Folder, start.folder);
    EXPECT_EQ(got.Name, start.name);
  }
}

// Started in its own folder, the program offers the user's documents where
// it would offer the current directory; a bare name, which belongs to the
// current directory, does not go with them.
TEST(DialogStartTest, DocumentsStandForTheProgramsOwnFolder) {
  const TTempFolder root;
  const std::string program = root / "Pelkonv";
  const std::string documents = root / "Dokumenty";
  const std::string chosen = root / "chosen";
  for (const std::string& folder : {program, documents, chosen}) {
    fs::create_directory(folder);
  }
  const CurrentDirectory inProgram(program);
  const struct {
    std::string field;
    std::string lastChosen;
    std::string documents;
    std::string folder;
    std::string name;
  } cases[] = {
      {"", "", documents, documents, ""},
      {"eksport.txt", "", documents, documents, ""},
      {"", chosen, documents, chosen, ""},
      {documents + "/eksport.txt", "", documents, documents, "eksport.txt"},
      // No documents folder: the program's folder after all.
      {"eksport.txt", "", "", program, "eksport.txt"},
      {"", "", root / "brak", program, ""},
  };
  for (const auto& start : cases) {
    SCOPED_TRACE(start.field + " | " + start.lastChosen + " | " +
                 start.documents);
    const TDialogStart got =
        DialogStart(start.field, start.lastChosen, program, start.documents);
    EXPECT_EQ(got.Folder, start.folder);
    EXPECT_EQ(got.Name, start.name);
  }
}

}  // namespace

/*
 * Picks the file dialog's starting folder by trying candidates in turn and returning at the first
 * that fits. The file system queries take an error_code, so a missing or unreadable path moves the
 * choice on instead of throwing.
 */
#include "ui/dialog_start.h"

#include <filesystem>
#include <system_error>

#include "pelkonv/paths.h"

namespace {

namespace fs = std::filesystem;

bool IsFolder(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

std::string FullPath(const fs::path& folder) {
  std::error_code error;
  const fs::path full = fs::absolute(folder, error);
  return pelkonv::BytesFromPath(error ? folder : full);
}

}  // namespace

TDialogStart DialogStart(const std::string& FieldText,
                         const std::string& LastChosenFolder,
                         const std::string& ProgramFolder,
                         const std::string& DocumentsFolder) {
  const fs::path typed = pelkonv::PathFromBytes(FieldText);
  const fs::path folder = typed.parent_path();
  const std::string name = pelkonv::BytesFromPath(typed.filename());
  if (!folder.empty() && IsFolder(folder)) return {FullPath(folder), name};
  if (!LastChosenFolder.empty() &&
      IsFolder(pelkonv::PathFromBytes(LastChosenFolder))) {
    return {LastChosenFolder, ""};
  }
  std::error_code error;
  const fs::path current = fs::current_path(error);
  const fs::path documents = pelkonv::PathFromBytes(DocumentsFolder);
  // equivalent compares the folders themselves, not their spelling, and gives false on an error,
  // which keeps the current directory.
  if (!ProgramFolder.empty() && !DocumentsFolder.empty() &&
      fs::equivalent(current, pelkonv::PathFromBytes(ProgramFolder), error) &&
      IsFolder(documents)) {
    return {FullPath(documents), ""};
  }
  // A typed "log.txt" has no folder part and keeps its name here; "gone/log.txt", whose folder
  // doesn't exist, loses it.
  return {pelkonv::BytesFromPath(current), folder.empty() ? name : ""};
}

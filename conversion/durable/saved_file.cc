/*
 * Builds a file under a temporary name in its target's own folder and swaps it in at the end.
 * SaveFile checks for a refusal before it creates anything, claims a free name from TemporaryName,
 * then has the file filled, synced, given its permissions and closed before Place. An exception
 * from any of these later steps removes the temporary and goes on to the caller.
 */
#include "conversion/durable/saved_file.h"

#include <chrono>
#include <cstdio>
#include <optional>

#include "conversion/durable/io_error.h"
#include "conversion/durable/output_check.h"

namespace pelkonv {

namespace {

// ".NAME-0123abcd.tmp": a name beside the target that no other file has,
// hidden, and none of the names the conversion's repair looks at; for a
// long NAME, ".pelkonv-zapis-0123abcd.tmp", within every file system's
// longest name.
std::string TemporaryName(const std::string& target, unsigned attempt) {
  constexpr std::size_t kLongestKept = 100;
  const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
  char tag[24];
  std::snprintf(tag, sizeof tag, "-%08x.tmp",
                static_cast<unsigned>(now) ^ (attempt * 0x9E3779B9u));
  return (target.size() <= kLongestKept ? "." + target : ".pelkonv-zapis") +
         tag;
}

}  // namespace

void SaveFile(const std::filesystem::path& path, const TFile& source,
              const std::filesystem::path& sourcePath,
              const std::function<void(TFile& file)>& write) {
  const TFolder folder(path.parent_path());
  const std::string target = BytesFromPath(path.filename());
  const std::string exportName =
      path.parent_path() == sourcePath.parent_path()
          ? BytesFromPath(sourcePath.filename())
          : std::string();
  const TRefusal refusal =
      TargetRefusal(folder, target, exportName, IdOf(source));
  if (refusal != rfNone) {
    throw TIoError(0, path, RefusalText(refusal, BytesFromPath(path)));
  }
  std::string temporary;
  std::optional<TFile> file;
  for (unsigned attempt = 0; !file; ++attempt) {
    // CreateNew gives nothing when the name is taken, so attempts 0 to 99 each try another one.
    if (attempt == 100) ThrowIoError(EEXIST, path);
    temporary = TemporaryName(target, attempt);
    file = folder.CreateNew(temporary);
  }
  try {
    write(*file);
    // The contents must reach the disk before the target's name points at them.
    file->Sync();
    folder.SetOutputPermissions(*file, target, source);
    file->Close();
    const std::string backup = TemporaryName(target, 1000);
    if (folder.Place(temporary, target, backup) == plEarlierKept) {
      folder.Remove(backup);
    }
    folder.Sync();
  } catch (...) {
    // Closed first, since Windows does not delete a file held open without sharing.
    file.reset();
    folder.Remove(temporary);
    throw;
  }
}

}  // namespace pelkonv

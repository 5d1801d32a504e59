#include "conversion/run_repair.h"

#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "conversion/file_system.h"
#include "conversion/io_error.h"
#include "conversion/run_journal.h"
#include "conversion/run_names.h"

namespace pelkonv {

namespace {

// The ids of the journals in folder.
std::vector<std::string> JournalIds(const std::filesystem::path& folder) {
  std::vector<std::string> ids;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(folder, error), end;
       !error && entry != end; entry.increment(error)) {
    if (auto id = JournalId(BytesFromPath(entry->path().filename()))) {
      ids.push_back(std::move(*id));
    }
  }
  return ids;
}

// The temporaries of a run that had not begun replacing: the only files it
// may have left beside its journal. Gives whether all are gone.
bool RemoveTemporaries(const TRunNames& names) {
  const std::string prefix = BytesFromPath(names.Temporary(0).filename());
  const std::string stem = prefix.substr(0, prefix.rfind('-') + 1);
  bool clean = true;
  std::error_code error;
  std::vector<std::filesystem::path> found;
  const std::filesystem::path folder =
      names.Folder.empty() ? "." : names.Folder;
  for (std::filesystem::directory_iterator entry(folder, error), end;
       !error && entry != end; entry.increment(error)) {
    const std::string name = BytesFromPath(entry->path().filename());
    if (name.starts_with(stem) && name.ends_with(".tmp")) {
      found.push_back(entry->path());
    }
  }
  for (const std::filesystem::path& path : found) clean &= RemoveFile(path);
  return clean && !error;
}

// Makes the targets of a run that had begun replacing them one set again.
// Output n's temporary is gone once it has been placed; its backup stands
// from the first step of placing it (the earlier target) until the run
// cleans up after success.
bool RestoreTargets(const TRunNames& names, const TJournal& journal) {
  const std::size_t count = journal.Targets.size();
  bool allPlaced = true;
  for (std::size_t n = 0; n < count; ++n) {
    allPlaced &= !PathExists(names.Temporary(n));
  }
  bool clean = true;
  for (std::size_t n = 0; n < count; ++n) {
    const std::filesystem::path temporary = names.Temporary(n);
    const std::filesystem::path backup = names.Backup(n);
    const std::filesystem::path target =
        names.Folder / PathFromBytes(journal.Targets[n]);
    const bool hasBackup = PathExists(backup);
    if (allPlaced) {
      clean &= RemoveFile(backup);
      continue;
    }
    if (!PathExists(temporary)) {  // placed: back it goes
      if (!RenameFile(target, temporary) ||
          (hasBackup && !RenameFile(backup, target))) {
        clean = false;
        continue;
      }
    } else if (hasBackup) {  // between the two steps of placing it
      clean &= PathExists(target) ? RemoveFile(backup)
                                  : RenameFile(backup, target);
    }
    clean &= RemoveFile(temporary);
  }
  return clean;
}

void RepairRun(const TRunNames& names) {
  std::optional<TFile> file = TFile::OpenIfAbandoned(names.Journal());
  if (!file) return;  // held by a live run, or gone
  std::optional<TJournal> journal;
  try {
    journal = ReadJournal(*file);
  } catch (const TIoError&) {
    return;
  }
  const bool clean = journal && journal->Replacing
                         ? RestoreTargets(names, *journal)
                         : RemoveTemporaries(names);
  if (!clean) return;
  SyncFolder(names.Folder);
  const bool removed = RemoveFile(names.Journal());
  file.reset();
  if (!removed) RemoveFile(names.Journal());
}

}  // namespace

void RepairEndedRuns(const std::filesystem::path& folder) {
  const std::filesystem::path where = folder.empty() ? "." : folder;
  const TFolderLock lock(where);
  for (const std::string& id : JournalIds(where)) RepairRun({folder, id});
}

}  // namespace pelkonv

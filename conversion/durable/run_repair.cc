#include "conversion/durable/run_repair.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "conversion/durable/file_system.h"
#include "conversion/durable/io_error.h"
#include "conversion/durable/run_journal.h"
#include "conversion/durable/run_names.h"

namespace pelkonv {

namespace {

// The ids of the journals in folder.
std::vector<std::string> JournalIds(const std::filesystem::path& folder) {
  std::vector<std::string> ids;
  for (const std::string& name : FolderEntries(folder)) {
    if (auto id = JournalId(name)) ids.push_back(std::move(*id));
  }
  return ids;
}

// Removes the run's temporaries, whatever their number; gives whether all
// are gone.
bool RemoveTemporaries(const TRunNames& names) {
  const std::string first = BytesFromPath(names.Temporary(0).filename());
  const std::string stem = first.substr(0, first.rfind('-') + 1);
  bool clean = true;
  for (const std::string& name :
       FolderEntries(names.Folder.empty() ? "." : names.Folder)) {
    if (name.starts_with(stem) && name.ends_with(".tmp")) {
      clean &= RemoveFile(names.Folder / PathFromBytes(name));
    }
  }
  return clean;
}

// Makes the targets of a run that had begun replacing them one set again.
// Output n's temporary is gone once it has been placed; its backup stands
// from the first step of placing it (the earlier target) until the run
// cleans up after success. Rolling back puts every target back first, notes
// that in the journal, and only then removes the temporaries, whose absence
// would else read as placed outputs.
bool RestoreTargets(const TRunNames& names, TFile& file,
                    const TJournal& journal) {
  if (journal.RolledBack) return RemoveTemporaries(names);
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
    } else if (!PathExists(temporary)) {  // placed: back it goes
      clean &= RenameFile(target, temporary) &&
               (!hasBackup || RenameFile(backup, target));
    } else if (hasBackup) {  // between the two steps of placing it
      clean &= PathExists(target) ? RemoveFile(backup)
                                  : RenameFile(backup, target);
    }
  }
  if (allPlaced || !clean) return clean;
  return NoteRolledBack(file) && RemoveTemporaries(names);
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
                         ? RestoreTargets(names, *file, *journal)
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

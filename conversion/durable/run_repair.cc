#include "conversion/durable/run_repair.h"

#include <optional>
#include <string>
#include <vector>

#include "conversion/durable/io_error.h"
#include "conversion/durable/run_journal.h"
#include "conversion/durable/run_names.h"

namespace pelkonv {

namespace {

// One ended run's files in the folder.
class TEndedRun {
 public:
  TEndedRun(const TFolder& folder, TRunNames names, const TIgnoredFile& ignored)
      : folder_(folder), names_(std::move(names)), ignored_(ignored) {}

  // Repairs the run when its journal is the user's and no live run holds it.
  void Repair(bool ownerOnly);

 private:
  // Whether a hidden file of the run is the user's; another's is reported,
  // once, and counts as not there.
  bool Has(const std::string& name, bool linkToo = false);
  bool RemoveTemporaries();
  bool RestoreTargets(TFile& file, const TJournal& journal);

  const TFolder& folder_;
  TRunNames names_;
  const TIgnoredFile& ignored_;
};

bool TEndedRun::Has(const std::string& name, bool linkToo) {
  if (IsOwnRunFile(folder_, name, linkToo)) return true;
  if (folder_.Look(name)) ignored_(folder_.PathOf(name));
  return false;
}

// Removes the run's temporaries, whatever their number; gives whether all
// of the user's are gone.
bool TEndedRun::RemoveTemporaries() {
  bool clean = true;
  for (const std::string& name : folder_.Entries()) {
    if (names_.IsTemporary(name) && Has(name)) clean &= folder_.Remove(name);
  }
  return clean;
}

// Makes the targets of a run that had begun replacing them one set again.
// Output n's temporary is gone once it has been placed; its backup stands
// from the first step of placing it (the earlier target) until the run
// cleans up after success. Rolling back puts every target back first, notes
// that in the journal, and only then removes the temporaries, whose absence
// would else read as placed outputs.
bool TEndedRun::RestoreTargets(TFile& file, const TJournal& journal) {
  const std::size_t count = journal.Targets.size();
  std::vector<bool> hasTemporary(count), hasBackup(count);
  bool allPlaced = true;
  for (std::size_t n = 0; n < count; ++n) {
    hasTemporary[n] = Has(names_.Temporary(n));
    hasBackup[n] = Has(names_.Backup(n), true);
    allPlaced &= !hasTemporary[n];
  }
  bool clean = true;
  for (std::size_t n = 0; n < count; ++n) {
    const std::string temporary = names_.Temporary(n);
    const std::string backup = names_.Backup(n);
    const std::string& target = journal.Targets[n];
    if (allPlaced) {
      if (hasBackup[n]) clean &= folder_.Remove(backup);
    } else if (!hasTemporary[n]) {  // placed: back it goes
      clean &= IsOwnRunFile(folder_, target) &&
               folder_.Rename(target, temporary) &&
               (!hasBackup[n] || folder_.Rename(backup, target));
    } else if (hasBackup[n]) {  // between the two steps of placing it
      clean &= IsOwnRunFile(folder_, target, true)
                   ? folder_.Remove(backup)
                   : folder_.Rename(backup, target);
    }
  }
  if (allPlaced || !clean) return clean;
  return NoteRolledBack(file) && RemoveTemporaries();
}

void TEndedRun::Repair(bool ownerOnly) {
  const std::string journalName = names_.Journal();
  std::optional<TFile> file = folder_.OpenIfAbandoned(journalName, ownerOnly);
  if (!file) {
    // Held by a live run of the user's, gone, or not the user's own.
    const std::optional<TEntry> entry = folder_.Look(journalName);
    if (entry && (entry->Kind != TEntry::ekFile || !entry->Mine ||
                  (ownerOnly && !entry->OwnerOnly))) {
      ignored_(folder_.PathOf(journalName));
    }
    return;
  }
  std::optional<TJournal> journal;
  try {
    journal = ReadJournal(*file);
  } catch (const TIoError&) {
    return;
  }
  if (!journal) {
    ignored_(folder_.PathOf(journalName));
    return;
  }
  bool clean = false;
  switch (journal->State) {
    case TJournal::jsWriting:
    case TJournal::jsRolledBack:
      clean = RemoveTemporaries();
      break;
    case TJournal::jsReplacing:
      clean = RestoreTargets(*file, *journal);
      break;
  }
  if (!clean) return;
  folder_.Sync();
  const bool removed = folder_.Remove(journalName);
  file.reset();
  if (!removed) folder_.Remove(journalName);
}

}  // namespace

void RepairEndedRuns(const TFolder& folder, const TIgnoredFile& ignored) {
  const TRunLock lock(folder, ignored);
  for (const std::string& name : folder.Entries()) {
    if (const std::optional<std::string> id = JournalId(name)) {
      TEndedRun(folder, TRunNames{*id}, ignored)
          .Repair(lock.FolderKeepsPermissions());
    }
  }
}

}  // namespace pelkonv

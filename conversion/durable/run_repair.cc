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
  // keepsPermissions: whether the folder's file system keeps them.
  void Repair(bool keepsPermissions);

 private:
  // Whether a hidden file of the run is the user's; another's is reported,
  // once, and counts as not there.
  bool Has(const std::string& name, bool linkToo = false);
  // Whether two names are one file.
  bool SameFile(const std::string& name, const std::string& other) const;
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

bool TEndedRun::SameFile(const std::string& name,
                         const std::string& other) const {
  const std::optional<TEntry> one = folder_.Look(name);
  const std::optional<TEntry> two = folder_.Look(other);
  return one && two && one->Kind == TEntry::ekFile && one->Id == two->Id;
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
  // Between the two steps of placing an output where the file system has
  // hard links, its backup is a second name of the target, the one file
  // with two links: that name can go.
  bool clean = true;
  for (std::size_t n = 0; n < count; ++n) {
    const std::string backup = names_.Backup(n);
    const std::optional<TEntry> entry = folder_.Look(backup);
    if (entry && entry->Mine && IsOwnRunFile(folder_, names_.Temporary(n)) &&
        SameFile(backup, journal.Targets[n])) {
      clean &= folder_.Remove(backup);
    }
  }
  for (std::size_t n = 0; n < count; ++n) {
    hasTemporary[n] = Has(names_.Temporary(n));
    hasBackup[n] = Has(names_.Backup(n), true);
    allPlaced &= !hasTemporary[n];
  }
  for (std::size_t n = 0; n < count && clean; ++n) {
    // A backup of the user's that cannot be trusted (another link to it),
    // or anything but the user's own file at a temporary's name, which says
    // neither that its output was placed nor that it was not: the targets
    // are left as they are, for the user to see to.
    const std::optional<TEntry> entry = folder_.Look(names_.Backup(n));
    if (!hasBackup[n] && entry && entry->Mine) clean = false;
    if (!hasTemporary[n] && folder_.Look(names_.Temporary(n))) clean = false;
  }
  for (std::size_t n = 0; n < count && clean; ++n) {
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

void TEndedRun::Repair(bool keepsPermissions) {
  const bool ownerOnly = keepsPermissions;
  const std::string journalName = names_.Journal();
  std::optional<TFile> file = folder_.OpenIfAbandoned(journalName, ownerOnly);
  if (!file) {
    // Held by a live run of the user's, gone, or not the user's own. On a
    // volume without permissions (FAT and exFAT) every file is the user's
    // with one link, and one that cannot be opened is a live run's.
    const std::optional<TEntry> entry = folder_.Look(journalName);
    if (entry && (entry->Kind != TEntry::ekFile ||
                  (keepsPermissions &&
                   (!entry->Mine || entry->Links != 1 || !entry->OwnerOnly)))) {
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
  // On a volume without permissions a journal that does not read as one is
  // left without a word too: two runs at once on exFAT (exfat-fuse) have
  // shown a live run's journal so.
  if (!journal) {
    if (keepsPermissions) ignored_(folder_.PathOf(journalName));
    return;
  }
  // A journal is the file its run made: a copy of it (unpacked from an
  // archive, copied from another folder) has another number, and its run
  // is not the user's to repair here. File systems without permissions
  // (FAT, exFAT) number their files anew at each mount, so there the
  // number is not asked for.
  if (keepsPermissions && journal->FileNumber &&
      *journal->FileNumber != IdOf(*file).Number) {
    ignored_(folder_.PathOf(journalName));
    return;
  }
  names_.Keys = journal->Keys;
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

void RepairEndedRuns(const TFolder& folder, const TIgnoredFile& ignored,
                     bool keepsPermissions) {
  const TRunLock lock(folder, ignored);
  for (const std::string& name : folder.Entries()) {
    if (const std::optional<std::string> id = JournalId(name)) {
      TEndedRun(folder, TRunNames{*id, {}}, ignored).Repair(keepsPermissions);
    }
  }
}

}  // namespace pelkonv

#include "conversion/durable/run_repair.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "conversion/durable/io_error.h"
#include "conversion/durable/run_journal.h"
#include "conversion/durable/run_names.h"
#include "conversion/durable/run_record.h"

namespace pelkonv {

namespace {

// How many journals without a record are named one by one; the rest are
// counted.
constexpr int kNamedUnrecorded = 5;

// Why a hidden file that stands under name is left: another user's, or the
// user's that is none of the user's runs'.
TIgnoredKind KindOf(const TEntry& entry) {
  return entry.Mine ? igNotOurs : igAnotherUser;
}

// One ended run's files in the folder.
class TEndedRun {
 public:
  TEndedRun(const TFolder& folder, TRunNames names, const TIgnoredFile& ignored,
            const TRunRecords& records)
      : folder_(folder),
        names_(std::move(names)),
        ignored_(ignored),
        records_(records) {}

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

  // Tells of a file left as it is.
  void Ignore(const std::string& name, TIgnoredKind kind) const {
    ignored_({folder_.PathOf(name), kind});
  }

  const TFolder& folder_;
  TRunNames names_;
  const TIgnoredFile& ignored_;
  const TRunRecords& records_;
};

bool TEndedRun::Has(const std::string& name, bool linkToo) {
  if (IsOwnRunFile(folder_, name, linkToo)) return true;
  if (const std::optional<TEntry> entry = folder_.Look(name)) {
    Ignore(name, KindOf(*entry));
  }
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
  TFolder::TNotOpened why = TFolder::noGone;
  std::optional<TFile> file =
      folder_.OpenIfAbandoned(journalName, ownerOnly, &why);
  if (!file) {
    // Held by a live run of the user's, gone, or not the user's own.
    if (why == TFolder::noForeign) {
      const std::optional<TEntry> entry = folder_.Look(journalName);
      Ignore(journalName, entry ? KindOf(*entry) : igAnotherUser);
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
    if (keepsPermissions) Ignore(journalName, igNotOurs);
    return;
  }
  // Only the user's runs make records: a journal that its record does not
  // prove (unpacked from an archive, or one whose record is gone) is not
  // the user's to repair.
  if (!records_.Proves(names_.Id, journal->Header, journal->CutShort)) {
    Ignore(journalName, igUnproven);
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
  bool removed = folder_.Remove(journalName);
  file.reset();
  if (!removed) removed = folder_.Remove(journalName);
  if (removed) {
    folder_.Sync();
    records_.Remove(names_.Id);
  }
}

}  // namespace

// A journal whose id has no record is none of the user's runs that this
// computer knows of: it is not opened, and after the first few it is only
// counted, so that a folder full of them costs no more than its listing.
void RepairEndedRuns(const TFolder& folder, const TIgnoredFile& ignored,
                     bool keepsPermissions) {
  const TRunLock lock(folder, ignored);
  const TRunRecords records;
  int named = 0;
  std::int64_t others = 0;
  for (const std::string& name : folder.Entries()) {
    const std::optional<std::string> id = JournalId(name);
    if (!id) continue;
    if (records.Has(*id)) {
      TEndedRun(folder, TRunNames{*id, {}}, ignored, records)
          .Repair(keepsPermissions);
    } else if (named == kNamedUnrecorded) {
      ++others;
    } else {
      // Held by a live run of the user's (its record unread, or none made
      // for want of a state folder), or gone meanwhile: nothing to say.
      TFolder::TNotOpened why = TFolder::noGone;
      const bool own = folder.OpenIfAbandoned(name, false, &why).has_value();
      if (!own && why != TFolder::noForeign) continue;
      const std::optional<TEntry> entry = folder.Look(name);
      ++named;
      ignored({folder.PathOf(name),
               own ? igUnproven : entry ? KindOf(*entry) : igAnotherUser});
    }
  }
  if (others > 0) ignored({folder.Path(), igOthers, others});
}

}  // namespace pelkonv

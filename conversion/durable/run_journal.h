#ifndef PELKONV_CONVERSION_DURABLE_RUN_JOURNAL_H_
#define PELKONV_CONVERSION_DURABLE_RUN_JOURNAL_H_

// How a conversion replaces its outputs, and how a later one repairs what
// a run that ended without cleaning up (killed, power lost) left behind.
//
// A run writes each output to a hidden temporary in the export's folder
// and replaces the earlier files (the targets) only at the end, all or
// none. Its journal, ".pelkonv-ID.journal" (names in run_names.h), says
// what is at stake; the run holds it (a lock, or a handle no one may share)
// as long as it lives. The journal's bytes:
//
//   Pelkonv journal 4\n           the title
//   keys KEY...\n                 for each output the keys of its
//                                 temporary's and backup's names
//   LENGTH NAME\n                 the export's file name
//   LENGTH NAME\n                 each target's file name, in the order
//   ...                           the targets are placed; output n's
//                                 temporary and backup carry n
//   replacing\n                   once the run begins to place them
//   rolled back\n                 once a failed placing has put every
//                                 earlier target back
//
// LENGTH is the name's length in bytes, in decimal; the header is all but
// the markers. Each part is written and flushed to the disk before the
// step it announces. Before its journal the run makes its record in the
// user's private state folder (run_record.h), which holds the journal's
// header, and it removes it once its journal is gone; a journal is the
// user's run's only when its record holds the same header (or, for a
// journal cut short, begins with what it holds). The run makes its
// journal, and then its temporaries, with O_EXCL, under names whose keys
// no one else knows (the journal is owner-only), so that no one who watches
// the folder can take them first; a name that is taken all the same makes
// the run remove what it made and start again under a new id, a few
// times, then fail naming the file. Placing output
// n keeps an earlier target at its backup (a hard link, or on FAT and
// exFAT the target itself renamed), then renames the temporary to the
// target; so a temporary that is gone stands for a placed output.
//
// What repair finds, and what it does:
//
//   journal                 files                     repair
//   ----------------------  ------------------------  ------------------
//   part of the title or    temporaries               removes them: no
//   of the file line, or                              target was touched
//   no "replacing"
//   "replacing"             every temporary gone      all new: removes
//                                                     the backups
//   "replacing"             some temporary left       all earlier: each
//                                                     placed output goes
//                                                     back to its
//                                                     temporary and its
//                                                     backup to the
//                                                     target; a backup
//                                                     whose target is
//                                                     missing goes back;
//                                                     a backup that is
//                                                     the target's second
//                                                     name goes; then
//                                                     notes "rolled
//                                                     back" and removes
//                                                     the temporaries
//   "rolled back"           temporaries               removes them
//
// and last removes the journal, then its record; a step that fails leaves
// both for the next run. Repair trusts nothing it did not write. It looks
// only at journals whose id has a record, and reads one only when it is a
// regular file (not a link, FIFO, device or folder: opened without
// following a link or waiting, and judged by what the open file is) with
// no other link, is the user's own, is owner-only where the file system
// keeps permissions (as a file the run has just made there shows, never a
// file found in the folder), as this program makes it, and no live run
// holds it; and only when its record proves it. No one but the user can
// make a record, so a journal that comes with an archive or a stick
// proves nothing, on any file system, while the user's own proves itself
// after any number of mounts. Journals of earlier formats (2 and 3) prove
// nothing: they are reported and left. Every name in it must be a plain
// file name, the export's a name of a file beside the targets and each
// target one of the outputs that export can have (its .adi, its .adx,
// qsl_manager.txt; never the export itself in any letter case). It moves
// or removes only
// the user's own regular files with one link (and backups that are the
// user's links); a backup of the user's with another link, or anything
// else at a temporary's name while "replacing", stops the repair, for the
// user to see to. A journal that fails any of this is left
// as it is, not removed, and reported as ignored (the user's own that its
// record does not prove with what to do about it; the first few of many);
// so is a hidden file of a run that is not the user's, or has another
// link. The lock (run_lock.h) is trusted on the same terms.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "conversion/durable/file_system.h"
#include "conversion/durable/run_names.h"
#include "conversion/durable/run_record.h"

namespace pelkonv {

// The journal of a running conversion in its outputs' folder, held by the
// run while it lives.
class TRunJournal {
 public:
  // Creates the record and then the journal of a run of the export
  // exportName whose outputs go to targets, file names in folder, under new
  // names (NewRunNames), and flushes them to the disk; throws TIoError.
  TRunJournal(const TFolder& folder, const std::string& exportName,
              const std::vector<std::string>& targets);
  // Removes the journal and its record, unless a temporary or backup of
  // the run is still there: then a later run repairs and removes them.
  ~TRunJournal();
  TRunJournal(const TRunJournal&) = delete;
  TRunJournal& operator=(const TRunJournal&) = delete;

  const TFolder& Folder() const { return folder_; }
  const TRunNames& Names() const { return names_; }
  // Whether the folder's file system keeps the owner-only permissions that
  // the journal was made with (FAT and exFAT, for one, keep none).
  bool KeepsPermissions() const { return keepsPermissions_; }

  // Notes, on the disk with the folder's entries, that the run begins to
  // replace its targets; throws TIoError.
  void BeginReplacing();
  // Notes on the disk that every target is its earlier file again, so that
  // the temporaries can go; false when that could not be noted.
  bool NoteRolledBack() noexcept;

 private:
  // Removes the journal, held while the system allows it, else once
  // closed, and then its record; a journal that stays keeps its record,
  // for a later run to repair.
  void Remove();

  const TFolder& folder_;
  TRunNames names_;
  std::string journalName_;
  std::vector<std::string> runFiles_;  // temporaries and backups
  std::optional<TFile> file_;
  bool keepsPermissions_ = true;
  TRunRecords records_;
  bool recorded_ = false;
};

// What a journal says.
struct TJournal {
  enum TState {
    jsWriting,     // the run had not begun to place (or its journal holds
                   // no more than a part of its title)
    jsReplacing,   // the run had begun to place its outputs
    jsRolledBack,  // and then had put every earlier target back
  };
  TState State = jsWriting;
  // The journal's header, what its record proves; all of it when the
  // journal is cut short before its names.
  std::string Header;
  bool CutShort = false;
  std::vector<std::string> Keys;  // the keys of the run's names
  std::string Export;                // file names, as bytes; with jsWriting
  std::vector<std::string> Targets;  // they may be missing
};

// Reads a journal; nothing when it is not one that this program wrote, or
// its names are not an export's and its outputs'.
std::optional<TJournal> ReadJournal(TFile& file);
// Notes in an open journal, read to its end, that every target is its
// earlier file again; false when that could not be noted.
bool NoteRolledBack(TFile& file) noexcept;

// Whether a hidden file of a run is the user's own: a regular file with no
// other link, or for a backup also a link (the backup of an earlier target
// that was a link).
bool IsOwnRunFile(const TFolder& folder, const std::string& name,
                  bool linkToo = false);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_RUN_JOURNAL_H_

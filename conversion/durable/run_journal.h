#ifndef PELKONV_CONVERSION_DURABLE_RUN_JOURNAL_H_
#define PELKONV_CONVERSION_DURABLE_RUN_JOURNAL_H_

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "conversion/durable/file_system.h"
#include "conversion/durable/run_names.h"

namespace pelkonv {

// The journal of a running conversion in its outputs' folder, held by the
// run while it lives. It names the outputs' targets, and notes when the run
// begins to replace them, so that a later run can repair what a run that
// ended without cleaning up (killed, power lost) left behind: see
// RepairEndedRuns.
class TRunJournal {
 public:
  // Creates the journal of a run whose outputs go to targets, file names in
  // folder, and flushes it to the disk; throws TIoError.
  TRunJournal(const std::filesystem::path& folder,
              const std::vector<std::filesystem::path>& targets);
  // Removes the journal, unless a temporary or backup of the run is still
  // there: then a later run repairs and removes them.
  ~TRunJournal();
  TRunJournal(const TRunJournal&) = delete;
  TRunJournal& operator=(const TRunJournal&) = delete;

  const TRunNames& Names() const { return names_; }

  // Notes, on the disk with the folder's entries, that the run begins to
  // replace its targets; throws TIoError.
  void BeginReplacing();
  // Notes on the disk that every target is its earlier file again, so that
  // the temporaries can go; false when that could not be noted.
  bool NoteRolledBack() noexcept;

 private:
  TRunNames names_;
  std::vector<std::filesystem::path> runFiles_;  // temporaries and backups
  std::filesystem::path journalPath_;
  std::optional<TFile> file_;
};

// What a journal says.
struct TJournal {
  std::vector<std::string> Targets;  // file names, as bytes
  bool Replacing = false;            // the run began to replace them
  bool RolledBack = false;           // and then put the earlier ones back
};

// Reads a journal; nothing when it is not one that a run wrote whole.
std::optional<TJournal> ReadJournal(TFile& file);
// Notes in an open journal, read to its end, that every target is its
// earlier file again; false when that could not be noted.
bool NoteRolledBack(TFile& file) noexcept;

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_RUN_JOURNAL_H_

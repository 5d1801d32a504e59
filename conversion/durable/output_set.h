#ifndef PELKONV_CONVERSION_DURABLE_OUTPUT_SET_H_
#define PELKONV_CONVERSION_DURABLE_OUTPUT_SET_H_

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "conversion/durable/file_system.h"
#include "conversion/durable/output_check.h"
#include "conversion/durable/output_file.h"
#include "conversion/durable/run_journal.h"
#include "conversion/durable/run_lock.h"
#include "conversion/export/export_file.h"

namespace pelkonv {

// The folder of an export, opened for its outputs.
class TOutputFolder {
 public:
  // The folder of the open export for outputs with the file names targets,
  // in the order they are to be placed; ignored is told of hidden files
  // left as they are, each once.
  TOutputFolder(const TExportFile& exported, std::vector<std::string> targets,
                TIgnoredFile ignored);

  // The first output that may not be written, and its path; nothing when
  // all may (see TargetRefusal).
  struct TRefused {
    TRefusal Refusal;
    std::filesystem::path Path;
  };
  std::optional<TRefused> Refused() const;

 private:
  friend class TOutputSet;

  const TExportFile& export_;
  const TFolder& folder_;
  std::vector<std::string> targets_;
  std::set<std::filesystem::path> reported_;
  TIgnoredFile ignored_;
};

// The outputs of one conversion, written to temporaries beside the export
// and placed all or none (run_journal.h tells how). Temporaries that were
// not placed go with the object.
class TOutputSet {
 public:
  // Starts this run with its journal, repairs what ended runs left in the
  // folder, then makes a temporary for each output. When a name of the run
  // is taken, it removes what it made and starts again under a new id, a
  // few times. Throws TIoError (TNameTaken, naming the file, when
  // the names stay taken), or TInterrupted while it waits for another
  // run.
  explicit TOutputSet(TOutputFolder& folder);

  TOutputFile& operator[](std::size_t n) { return *outputs_[n]; }
  // Every output, in the order they are placed.
  std::span<TOutputFile* const> Files() const { return files_; }
  // The same, as the targets write them.
  std::span<TOutputBuffer* const> Buffers() const { return buffers_; }

  // Finishes every output and puts them in their places, all or none.
  // Throws TIoError or TInterrupted before the last is placed.
  void Place();

 private:
  // Makes the run's temporaries under names; throws TNameTaken when a name
  // of the run is taken.
  void MakeTemporaries(const TRunNames& names);

  TOutputFolder& folder_;
  const TFile& export_;  // for its identity and its permissions
  std::optional<TRunJournal> journal_;
  std::vector<std::unique_ptr<TOutputFile>> outputs_;
  std::vector<TOutputFile*> files_;
  std::vector<TOutputBuffer*> buffers_;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_OUTPUT_SET_H_

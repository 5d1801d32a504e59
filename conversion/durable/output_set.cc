/*
 * Takes the outputs of one conversion from a check of their targets to their final places.
 * TOutputFolder holds what a run needs to know about the folder; TOutputSet borrows it, so the
 * folder object must outlive the set. Constructing the set writes a journal, repairs ended runs
 * and makes the temporaries; the caller then fills them and calls Place. Without Place, destroying
 * the set removes them.
 */
#include "conversion/durable/output_set.h"

#include <utility>

#include "conversion/durable/io_error.h"
#include "conversion/durable/output_names.h"
#include "conversion/durable/run_repair.h"

namespace pelkonv {

namespace {

// How many ids a run tries when its names are taken.
constexpr int kIdAttempts = 5;

}  // namespace

TOutputFolder::TOutputFolder(const TExportFile& exported,
                             std::vector<std::string> targets,
                             TIgnoredFile ignored)
    : export_(exported),
      folder_(exported.Folder()),
      targets_(std::move(targets)),
      ignored_([this, report = std::move(ignored)](const TIgnored& file) {
        // A file of kind igOthers is passed on each time; for another kind, insert succeeds only
        // for a path not seen before. The lambda holds this, so the object must stay at its
        // address.
        if (file.Kind == igOthers || reported_.insert(file.Path).second) {
          report(file);
        }
      }) {}

std::optional<TOutputFolder::TRefused> TOutputFolder::Refused() const {
  const TFileId exportId = IdOf(export_.File());
  for (const std::string& target : targets_) {
    const TRefusal refusal =
        TargetRefusal(folder_, target, export_.Name(), exportId);
    if (refusal != rfNone) return TRefused{refusal, folder_.PathOf(target)};
  }
  return std::nullopt;
}

TOutputSet::TOutputSet(TOutputFolder& folder)
    : folder_(folder), export_(folder.export_.File()) {
  // The journal is written whole under the runs' lock, so that another
  // run's repair never reads it half-written.
  const auto start = [this] {
    const TRunLock lock(folder_.folder_, folder_.ignored_);
    journal_.emplace(folder_.folder_, folder_.export_.Name(),
                     folder_.targets_);
  };
  start();
  RepairEndedRuns(folder_.folder_, folder_.ignored_,
                  journal_->KeepsPermissions());
  for (int attempt = 1;; ++attempt) {
    try {
      MakeTemporaries(journal_->Names());
      return;
    } catch (const TNameTaken&) {
      // Destroying the outputs removes their temporaries; files_ and buffers_ hold bare pointers
      // to them and must be emptied too. The fifth failure is thrown on, so at most four new
      // journals follow the first.
      outputs_.clear();
      files_.clear();
      buffers_.clear();
      if (attempt == kIdAttempts) throw;
    }
    journal_.reset();
    start();
  }
}

// The files are made one right after another, and only then given their
// buffers and writers.
void TOutputSet::MakeTemporaries(const TRunNames& names) {
  const std::size_t count = folder_.targets_.size();
  std::vector<std::optional<TFile>> made(count);
  std::size_t given = 0;  // made[n] for n < given belong to outputs
  try {
    for (std::size_t n = 0; n < count; ++n) {
      made[n] = folder_.folder_.CreateNew(names.Temporary(n));
      if (!made[n]) {
        throw TNameTaken(folder_.folder_.PathOf(names.Temporary(n)));
      }
    }
    for (; given < count; ++given) {
      std::unique_ptr<TOutputFile> output = std::make_unique<TOutputFile>(
          folder_.folder_, folder_.targets_[given], names.Temporary(given),
          std::move(*made[given]));
      outputs_.push_back(std::move(output));
      files_.push_back(outputs_.back().get());
      buffers_.push_back(outputs_.back().get());
    }
  } catch (...) {
    for (std::size_t n = given; n < count; ++n) {
      // An empty made[n] was not created here. If the second of three names is taken, only the
      // first file is removed, and the one standing under the taken name is left alone.
      if (!made[n]) continue;
      made[n].reset();
      folder_.folder_.Remove(names.Temporary(n));
    }
    throw;
  }
}

void TOutputSet::Place() {
  // Every output is finished before the first target is touched, so a full disk at the last one
  // still leaves all earlier files in place.
  for (TOutputFile* output : files_) output->Finish(export_);
  ReplaceTargets(*journal_, folder_.export_.Name(), files_, export_,
                 folder_.ignored_);
}

}  // namespace pelkonv

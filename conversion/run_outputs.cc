/*
 * Carries a run's outputs from temporary files to their targets. The constructor opens a journal
 * and one temporary per output. Place finishes them and swaps them in, and the destructor clears
 * up the rest.
 */
#include "conversion/run_outputs.h"

#include "conversion/durable/output_file.h"
#include "conversion/durable/output_names.h"
#include "conversion/durable/run_journal.h"
#include "conversion/durable/run_repair.h"

namespace pelkonv {

std::optional<std::filesystem::path> OutputThatIsTheSource(
    const std::filesystem::path& source,
    const std::vector<std::filesystem::path>& outputs) {
  for (const std::filesystem::path& output : outputs) {
    if (IsSameFile(output, source)) return output;
  }
  return std::nullopt;
}

TRunOutputs::TRunOutputs(const std::filesystem::path& source,
                         const std::vector<std::filesystem::path>& outputs) {
  const std::filesystem::path folder = source.parent_path();
  RepairEndedRuns(folder);
  // The journal comes before the first temporary, so a run cut short leaves a record to repair
  // from.
  journal_ = std::make_unique<TRunJournal>(folder, outputs);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    outputs_.push_back(std::make_unique<TOutputFile>(
        outputs[i], journal_->Names().Temporary(i)));
    files_.push_back(outputs_.back().get());
  }
}

TRunOutputs::~TRunOutputs() {
  while (!outputs_.empty()) outputs_.pop_back();
  // The journal stays on disk if a temporary or backup still exists when it is destroyed, so the
  // outputs go first.
  journal_.reset();
}

void TRunOutputs::Place() {
  // Finishing them all before any target is touched means a failed write leaves the old targets
  // whole.
  for (TOutputFile* file : files_) file->Finish();
  // ReplaceTargets takes a list of the outputs; the targets have two or
  // three.
  if (files_.size() == 2) {
    ReplaceTargets(*journal_, {files_[0], files_[1]});
  } else {
    ReplaceTargets(*journal_, {files_[0], files_[1], files_[2]});
  }
}

}  // namespace pelkonv

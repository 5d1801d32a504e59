#include "conversion/durable/output_set.h"

#include <utility>

#include "conversion/durable/output_names.h"
#include "conversion/durable/run_repair.h"

namespace pelkonv {

TOutputFolder::TOutputFolder(const std::filesystem::path& source,
                             std::vector<std::string> targets,
                             TIgnoredFile ignored)
    : source_(source),
      exportName_(BytesFromPath(source.filename())),
      folder_(source.parent_path()),
      targets_(std::move(targets)),
      ignored_([this, report = std::move(ignored)](
                   const std::filesystem::path& path) {
        if (reported_.insert(path).second) report(path);
      }) {}

std::optional<TOutputFolder::TRefused> TOutputFolder::Refused() const {
  for (const std::string& target : targets_) {
    const std::filesystem::path path = folder_.PathOf(target);
    TRefusal refusal = TargetRefusal(folder_, target, exportName_, {});
    if (refusal == rfNone && IsSameFile(path, source_)) refusal = rfExport;
    if (refusal != rfNone) return TRefused{refusal, path};
  }
  return std::nullopt;
}

TOutputSet::TOutputSet(TOutputFolder& folder)
    : folder_(folder), export_(TFile::OpenForReading(folder.source_)) {
  RepairEndedRuns(folder_.folder_, folder_.ignored_);
  journal_.emplace(folder_.folder_, folder_.exportName_, folder_.targets_);
  const TRunNames& names = journal_->Names();
  for (std::size_t n = 0; n < folder_.targets_.size(); ++n) {
    outputs_.push_back(std::make_unique<TOutputFile>(
        folder_.folder_, folder_.targets_[n], names.Temporary(n)));
    files_.push_back(outputs_.back().get());
  }
}

void TOutputSet::Place() {
  for (TOutputFile* output : files_) output->Finish(export_);
  ReplaceTargets(*journal_, folder_.exportName_, files_, export_,
                 folder_.ignored_);
}

}  // namespace pelkonv

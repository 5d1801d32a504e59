#ifndef PELKONV_CONVERSION_RUN_FOLDER_PLACE_H_
#define PELKONV_CONVERSION_RUN_FOLDER_PLACE_H_

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conversion/durable/output_set.h"
#include "conversion/export/export_file.h"
#include "conversion/run/problem_spool.h"
#include "conversion/run/run_place.h"

namespace pelkonv {

// A run's place on the desktop: the export opened once in its folder and
// held until the place goes, the outputs written beside it and placed all
// or none (durable/), with requests to end the process held back while
// files are at stake, and the problems spooled to a temporary file.
class TFolderPlace final : public TRunPlace {
 public:
  TFolderPlace() = default;
  TFolderPlace(const TFolderPlace&) = delete;
  TFolderPlace& operator=(const TFolderPlace&) = delete;

  bool OpenExport(TUserInterface& ui, const std::string& sourcePath) override;
  const std::string& ExportName() const override { return exported_->Name(); }
  TExportSource& Export() override { return exported_->File(); }
  std::int64_t ProgressMax() override;
  bool OpenOutputs(TUserInterface& ui,
                   const std::vector<std::string>& names) override;
  TProblemStore& KeepProblems(const std::string& sourcePath, TDateOrder order,
                              TExportReader& reader) override;
  std::unique_ptr<TRunOutputs> StartOutputs(bool write) override;
  void CheckInterruption() override;

 private:
  std::optional<TExportFile> exported_;
  std::optional<TOutputFolder> outputFolder_;
  std::optional<TProblemSpool> spool_;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_RUN_FOLDER_PLACE_H_

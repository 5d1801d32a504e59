/*
 * Carries a conversion's file side on a real folder: the export, the outputs beside it and the
 * store of problems. OpenExport comes first, as the progress size and the output folder are both
 * taken from the export it holds. OpenOutputs must succeed before StartOutputs is asked to write.
 * The two opening steps report a refusal in a message box and return false, so the caller only has
 * to stop.
 */
#include "conversion/folder_place.h"

#include <filesystem>
#include <system_error>

#include "conversion/durable/interruption.h"
#include "conversion/texts.h"
#include "pelkonv/paths.h"

namespace pelkonv {

namespace {

// The error_code overload does not throw, so a path that cannot be examined counts as no file.
bool IsExistingFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// The outputs in their temporaries, with the requests to end the process
// held back until they are placed or gone.
class TFolderOutputs final : public TRunOutputs {
 public:
  // A null folder, used for a run that writes nothing, leaves outputs_ empty and only the guard at
  // work; Files and Place may then not be called.
  explicit TFolderOutputs(TOutputFolder* folder) {
    if (folder) outputs_.emplace(*folder);
  }

  TTargetWriter::TFiles Files() override { return outputs_->Buffers(); }
  void Place() override { outputs_->Place(); }

 private:
  const TInterruptionGuard guard_;  // goes after the outputs
  std::optional<TOutputSet> outputs_;
};

}  // namespace

bool TFolderPlace::OpenExport(TUserInterface& ui,
                              const std::string& sourcePath) {
  const std::filesystem::path source = PathFromBytes(sourcePath);
  if (!IsExistingFile(source)) {
    ui.MessageBox(texts::kFilePrefix + ui.ShownPath(sourcePath, miError) +
                      texts::kNotFoundSuffix,
                  texts::kErrorCaption, miError);
    return false;
  }
  // The export is opened once, and held until the run ends: whatever
  // takes its name or its folder's meanwhile is not read.
  exported_.emplace(source);
  // The name may have changed hands since the check above, so the opening has its own refusal with
  // its own text.
  if (!exported_->Found()) {
    ui.MessageBox(texts::kFilePrefix + ui.ShownPath(sourcePath, miError) +
                      texts::kNotARegularFileSuffix,
                  texts::kErrorCaption, miError);
    return false;
  }
  return true;
}

std::int64_t TFolderPlace::ProgressMax() {
  return exported_->File().Size();
}

bool TFolderPlace::OpenOutputs(TUserInterface& ui,
                               const std::vector<std::string>& names) {
  outputFolder_.emplace(*exported_, names,
                        [&ui](const std::filesystem::path& path) {
                          ui.ReportIgnoredFile(BytesFromPath(path));
                        });
  if (const auto refused = outputFolder_->Refused()) {
    ui.MessageBox(RefusalText(refused->Refusal,
                              ui.ShownPath(BytesFromPath(refused->Path),
                                           miError)),
                  texts::kErrorCaption, miError);
    return false;
  }
  return true;
}

TProblemStore& TFolderPlace::KeepProblems(const std::string& sourcePath,
                                          TDateOrder order,
                                          TExportReader& reader) {
  // A further call destroys the earlier store, and references to it end there.
  return spool_.emplace(sourcePath, order, reader);
}

std::unique_ptr<TRunOutputs> TFolderPlace::StartOutputs(bool write) {
  // Without write the folder is not touched, so a check can come here without OpenOutputs.
  return std::make_unique<TFolderOutputs>(write ? &*outputFolder_ : nullptr);
}

void TFolderPlace::CheckInterruption() { ThrowIfInterrupted(); }

}  // namespace pelkonv

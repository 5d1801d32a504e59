#include "conversion/run/folder_place.h"

#include <filesystem>
#include <system_error>

#include "conversion/durable/interruption.h"
#include "conversion/texts.h"
#include "pelkonv/paths.h"

namespace pelkonv {

namespace {

// The export's folder, or the current one when the path names none.
bool IsExistingFolder(const std::filesystem::path& path) {
  std::error_code error;
  return path.parent_path().empty() ||
         std::filesystem::is_directory(path.parent_path(), error);
}

// Whether something other than a regular file stands at the export's
// name, which is refused as such: a link that leads somewhere, a FIFO or a
// device. No file, a folder or a link that leads nowhere is no export.
bool StandsThere(const TExportFile& exported) {
  const std::optional<TEntry> entry = exported.Folder().Look(exported.Name());
  return entry && (entry->Kind == TEntry::ekOther ||
                   (entry->Kind == TEntry::ekLink &&
                    exported.Folder().LinkedId(exported.Name())));
}

// The outputs in their temporaries, with the requests to end the process
// held back until they are placed or gone.
class TFolderOutputs final : public TRunOutputs {
 public:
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
  // The export is opened once, and held until the run ends: whatever
  // takes its name or its folder's meanwhile is not read. What stands at
  // its name when it is no regular file only chooses the message.
  if (IsExistingFolder(source)) exported_.emplace(source);
  if (!exported_ || !exported_->Found()) {
    const bool standing = exported_ && StandsThere(*exported_);
    ui.MessageBox(texts::kFilePrefix + ui.ShownPath(sourcePath, miError) +
                      (standing ? texts::kNotARegularFileSuffix
                                : texts::kNotFoundSuffix),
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
                        [&ui](const TIgnored& ignored) {
                          ui.ReportIgnoredFile(BytesFromPath(ignored.Path),
                                               ignored.Kind, ignored.Others);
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
  return spool_.emplace(sourcePath, order, reader);
}

std::unique_ptr<TRunOutputs> TFolderPlace::StartOutputs(bool write) {
  return std::make_unique<TFolderOutputs>(write ? &*outputFolder_ : nullptr);
}

void TFolderPlace::CheckInterruption() { ThrowIfInterrupted(); }

}  // namespace pelkonv

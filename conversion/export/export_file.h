#ifndef PELKONV_CONVERSION_EXPORT_EXPORT_FILE_H_
#define PELKONV_CONVERSION_EXPORT_EXPORT_FILE_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "conversion/durable/file_system.h"

namespace pelkonv {

// The export of one run, opened once and held until the run ends: its
// folder, and the file itself, opened in that folder. Everything the run
// reads of the export, and the identity and permissions it judges the
// outputs by, comes from this one open file, whatever takes its name or
// the folder's meanwhile.
class TExportFile {
 public:
  // Opens the folder of the export at path, then the export in it (see
  // TFolder::OpenExport); throws TIoError.
  explicit TExportFile(const std::filesystem::path& path);
  TExportFile(const TExportFile&) = delete;
  TExportFile& operator=(const TExportFile&) = delete;

  // Whether a regular file stood at the export's name; nothing else can be
  // asked of an export that was not found.
  bool Found() const { return file_.has_value(); }

  const std::filesystem::path& Path() const { return path_; }
  // The export's file name, as bytes.
  const std::string& Name() const { return name_; }
  const TFolder& Folder() const { return folder_; }
  TFile& File() { return *file_; }
  const TFile& File() const { return *file_; }

  // Reads up to size bytes of the export from offset (a line found again
  // after the run, say); gives fewer only at its end. Throws TIoError.
  std::size_t ReadAt(std::int64_t offset, char* data, std::size_t size) {
    return file_->ReadAt(offset, data, size);
  }

 private:
  std::filesystem::path path_;
  std::string name_;
  TFolder folder_;
  std::optional<TFile> file_;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_EXPORT_EXPORT_FILE_H_

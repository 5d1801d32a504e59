/*
 * Opens the export through its folder, relying on name_ and folder_ being declared, and so
 * initialized, before file_.
 */
#include "conversion/export/export_file.h"

namespace pelkonv {

TExportFile::TExportFile(const std::filesystem::path& path)
    : path_(path),
      name_(BytesFromPath(path.filename())),
      folder_(path.parent_path()),
      file_(folder_.OpenExport(name_)) {}

}  // namespace pelkonv

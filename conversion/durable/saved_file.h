#ifndef PELKONV_CONVERSION_DURABLE_SAVED_FILE_H_
#define PELKONV_CONVERSION_DURABLE_SAVED_FILE_H_

#include <filesystem>
#include <functional>
#include <string>

#include "conversion/durable/file_system.h"

namespace pelkonv {

// Writes a file that the user named, beside the export or anywhere else,
// the way a conversion writes its outputs: write fills a new owner-only
// hidden temporary in the file's folder, which is then given the
// permissions an output at path gets (source being the export, open) and
// put in path's place only when whole; an earlier file there is replaced in
// one step where the file system allows it. The export itself and another
// user's file are refused. Throws TIoError, what() being the message for
// the user (the path shown as given); the temporary goes on failure.
void SaveFile(const std::filesystem::path& path, const TFile& source,
              const std::filesystem::path& sourcePath,
              const std::function<void(TFile& file)>& write);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_SAVED_FILE_H_

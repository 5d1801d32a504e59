#ifndef PELKONV_PATHS_H_
#define PELKONV_PATHS_H_

#include <filesystem>
#include <string>

namespace pelkonv {

// Paths as the user interface gives them, bytes (UTF-8 on Windows), to and
// from the paths of the file system.
std::filesystem::path PathFromBytes(const std::string& bytes);
std::string BytesFromPath(const std::filesystem::path& path);

}  // namespace pelkonv

#endif  // PELKONV_PATHS_H_

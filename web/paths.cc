// Paths in the browser are the names of the page's files, bytes as given.

#include "pelkonv/paths.h"

namespace pelkonv {

std::filesystem::path PathFromBytes(const std::string& bytes) { return bytes; }

std::string BytesFromPath(const std::filesystem::path& path) {
  return path.string();
}

}  // namespace pelkonv

#include "conversion/durable/output_names.h"

#include <system_error>

#include "conversion/texts.h"

namespace pelkonv {

std::filesystem::path AdifPathFor(const std::filesystem::path& source) {
  return std::filesystem::path(source).replace_extension(texts::kAdifExtension);
}

std::filesystem::path AdxPathFor(const std::filesystem::path& source) {
  return std::filesystem::path(source).replace_extension(texts::kAdxExtension);
}

std::filesystem::path ManagerListPathFor(const std::filesystem::path& source) {
  return source.parent_path() / texts::kManagerFileName;
}

bool IsSameFile(const std::filesystem::path& output,
                const std::filesystem::path& source) {
  if (output == source) return true;
  std::error_code error;  // an output that does not exist yet is another file
  return std::filesystem::equivalent(output, source, error);
}

}  // namespace pelkonv

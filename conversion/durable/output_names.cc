#include "conversion/durable/output_names.h"

#include <system_error>

#include "conversion/texts.h"
#include "pelkonv/paths.h"

namespace pelkonv {

namespace {

std::string WithExtension(const std::string& name, const char* extension) {
  return BytesFromPath(PathFromBytes(name).replace_extension(extension));
}

}  // namespace

std::string AdifNameFor(const std::string& exportName) {
  return WithExtension(exportName, texts::kAdifExtension);
}

std::string AdxNameFor(const std::string& exportName) {
  return WithExtension(exportName, texts::kAdxExtension);
}

std::string ManagerListName() { return texts::kManagerFileName; }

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

// The platform's own rule, so that every name a conversion can be given
// is one its repair takes.
bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == ".." ||
      name.find_first_of(std::string("/\0", 2)) != std::string::npos) {
    return false;
  }
#ifdef _WIN32
  // A backslash parts folders; a colon names a drive, or a stream of a
  // file.
  return name.find_first_of("\\:") == std::string::npos;
#else
  return true;
#endif
}

// An output's name differs from its export's, if at all, in ASCII letters
// only: in the extension, or in the list's fixed name.
bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  const auto lower = [](char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  };
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

bool IsOutputOf(const std::string& name, const std::string& exportName) {
  return IsPlainFileName(name) && IsPlainFileName(exportName) &&
         !SameNameIgnoringCase(name, exportName) &&
         (name == AdifNameFor(exportName) || name == AdxNameFor(exportName) ||
          name == ManagerListName());
}

}  // namespace pelkonv

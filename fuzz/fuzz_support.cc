/*
 * Lets fuzz targets report a finding, read whole files and share one temporary folder per process.
 */
#include "fuzz/fuzz_support.h"

#include <stdlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}

const fs::path& FuzzFolder() {
  static const fs::path folder = [] {
    std::string pattern =
        (fs::temp_directory_path() / "pelkonv-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in pattern, which afterwards holds the real
    // path.
    if (::mkdtemp(pattern.data()) == nullptr) Fail("no temporary folder");
    return fs::path(pattern);
  }();
  return folder;
}

const fs::path& EmptyFolder() {
  const fs::path& folder = FuzzFolder();
  for (const auto& entry : fs::directory_iterator(folder)) {
    // Removes files and empty folders only; a folder with content makes it throw.
    fs::remove(entry.path());
  }
  return folder;
}

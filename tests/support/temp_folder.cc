/*
 * Gives a test its own scratch folder and whole-file reading and writing. The constructor makes
 * the folder under the system's temporary path; the destructor gives the owner back full
 * permissions before it deletes the tree. Failures in the constructor, WriteFile and ReadFile are
 * recorded as non-fatal, so the test runs on, while the destructor ignores its errors.
 */
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

TTempFolder::TTempFolder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "pelkonv-test-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern then holds the folder's real name.
  if (::mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot create a temporary folder";
  }
  path_ = pattern;
}

TTempFolder::~TTempFolder() {
  std::error_code error;
  // Folders a test made read-only must be writable again to be removed.
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(path_, error)) {
    if (entry.is_directory(error)) {
      std::filesystem::permissions(entry.path(),
                                   std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add, error);
    }
  }
  // The iterator visits only what is below path_, so the folder itself needs its own call.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, error);
  std::filesystem::remove_all(path_, error);
}

std::string TTempFolder::Listing() const {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator promises no order; sorting lets tests compare the listing with a fixed
  // string, such as "a.txt b.txt".
  std::sort(names.begin(), names.end());
  std::string listing;
  for (const std::string& name : names) {
    if (!listing.empty()) listing += ' ';
    listing += name;
  }
  return listing;
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) ADD_FAILURE() << "cannot write " << path;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  return std::string(std::istreambuf_iterator<char>(file), {});
}

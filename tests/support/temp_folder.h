#ifndef PELKONV_TESTS_SUPPORT_TEMP_FOLDER_H_
#define PELKONV_TESTS_SUPPORT_TEMP_FOLDER_H_

#include <filesystem>
#include <string>
#include <string_view>

// A new empty folder, removed with everything in it when the object goes.
class TTempFolder {
 public:
  TTempFolder();
  ~TTempFolder();
  TTempFolder(const TTempFolder&) = delete;
  TTempFolder& operator=(const TTempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The path of name inside the folder.
  std::filesystem::path operator/(std::string_view name) const {
    return path_ / name;
  }
  // The names of the files in the folder, sorted, joined by spaces.
  std::string Listing() const;

 private:
  std::filesystem::path path_;
};

// Writes bytes to a file, replacing it.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);
// The whole content of a file; fails the test when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

#endif  // PELKONV_TESTS_SUPPORT_TEMP_FOLDER_H_

#ifndef PELKONV_CONVERSION_DURABLE_RUN_NAMES_H_
#define PELKONV_CONVERSION_DURABLE_RUN_NAMES_H_

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace pelkonv {

// The names of one conversion run's files in its outputs' folder, hidden and
// made from the run's id: its journal ".pelkonv-ID.journal", and for output
// n a temporary ".pelkonv-ID-n.tmp" and the backup of an earlier target
// ".pelkonv-ID-n.old".
struct TRunNames {
  std::filesystem::path Folder;
  std::string Id;  // 16 hexadecimal digits

  std::filesystem::path Journal() const;
  std::filesystem::path Temporary(std::size_t n) const;
  std::filesystem::path Backup(std::size_t n) const;
};

// Names in folder with a new random id.
TRunNames NewRunNames(const std::filesystem::path& folder);

// The id in a journal's file name; nothing for any other name.
std::optional<std::string> JournalId(const std::string& fileName);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_RUN_NAMES_H_

#ifndef PELKONV_CONVERSION_DURABLE_RUN_NAMES_H_
#define PELKONV_CONVERSION_DURABLE_RUN_NAMES_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace pelkonv {

// The file names of one conversion run in its outputs' folder, hidden and
// made from the run's id: its journal ".pelkonv-ID.journal", and for output
// n a temporary ".pelkonv-ID-n-KEY.tmp" and the backup of an earlier target
// ".pelkonv-ID-n-KEY.old", each with a random key of its own that only the
// run's journal says: no one who watches the folder can tell from one name
// the next, and take it before the run makes it. (Without keys, as runs
// before them named their files: ".pelkonv-ID-n.tmp", ".pelkonv-ID-n.old".)
struct TRunNames {
  std::string Id;  // 16 hexadecimal digits
  // Output n's temporary's key, then its backup's: 16 hexadecimal digits
  // each; none for names without keys.
  std::vector<std::string> Keys;

  std::string Journal() const;
  std::string Temporary(std::size_t n) const;
  std::string Backup(std::size_t n) const;
  // Whether name is one of the run's temporaries, whatever its number and
  // key.
  bool IsTemporary(const std::string& name) const;
};

// Names with a new random id and keys for count outputs.
TRunNames NewRunNames(std::size_t count);

// Whether id is one that names a run's files.
bool IsRunId(const std::string& id);

// The id in a journal's file name; nothing for any other name.
std::optional<std::string> JournalId(const std::string& fileName);

// The name of the lock that the conversions of the user tagged user take in
// a folder: ".pelkonv-USER.lock".
std::string LockName(const std::string& user);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_RUN_NAMES_H_

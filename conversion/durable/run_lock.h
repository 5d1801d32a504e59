#ifndef PELKONV_CONVERSION_DURABLE_RUN_LOCK_H_
#define PELKONV_CONVERSION_DURABLE_RUN_LOCK_H_

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "conversion/durable/file_system.h"
#include "pelkonv/user_interface.h"

namespace pelkonv {

// Told the path of each hidden file in a folder that a run leaves as it
// is, and why, so that the user can see to it (see
// TUserInterface::ReportIgnoredFile).
struct TIgnored {
  std::filesystem::path Path;
  TIgnoredKind Kind = igNotOurs;
  std::int64_t Others = 0;  // with igOthers
};
using TIgnoredFile = std::function<void(const TIgnored& ignored)>;

// Held while one user's conversions place their outputs in a folder or
// repair what ended runs left there, so that such steps come one at a
// time, whichever process takes them. It is a hidden file in the folder,
// ".pelkonv-USER.lock", that only its user can open: no one else can hold
// it, and so no one else can keep the user's conversions waiting.
class TRunLock {
 public:
  // How long a run waits for another of the user's runs in the folder.
  static constexpr std::chrono::milliseconds kWait{5000};

  // Takes the lock. Throws TIoError with a text that says that another
  // conversion is running in the folder when the lock stays held for
  // kWait, and TInterrupted as soon as the run is asked to end. When
  // another user's file, a file with more than one link, or anything but a
  // file stands at the lock's name, the run goes on without the lock, and
  // ignored is told of it.
  TRunLock(const TFolder& folder, const TIgnoredFile& ignored);
  // Releases the lock and removes its file.
  ~TRunLock();
  TRunLock(const TRunLock&) = delete;
  TRunLock& operator=(const TRunLock&) = delete;

 private:
  const TFolder& folder_;
  std::string name_;
  std::optional<TFile> file_;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_RUN_LOCK_H_

#include "conversion/durable/run_lock.h"

#include <thread>

#include "conversion/durable/interruption.h"
#include "conversion/durable/io_error.h"
#include "conversion/durable/run_names.h"
#include "conversion/texts.h"

namespace pelkonv {

namespace {

// How often a waiting run asks again.
constexpr std::chrono::milliseconds kPoll{20};

}  // namespace

TRunLock::TRunLock(const TFolder& folder, const TIgnoredFile& ignored)
    : folder_(folder), name_(LockName(UserTag())) {
  const auto deadline = std::chrono::steady_clock::now() + kWait;
  for (;;) {
    ThrowIfInterrupted();
    try {
      file_ = folder.CreateHeld(name_);
    } catch (const TIoError&) {
      // Windows refuses to make a file whose earlier one, just closed, is
      // still being removed; elsewhere the folder is not writable.
      if (!folder.Look(name_)) throw;
    }
    TFolder::TNotOpened why = TFolder::noGone;
    if (!file_) file_ = folder.OpenIfAbandoned(name_, false, &why);
    if (file_) break;
    // Judged by the open file: the user's own lock that another run is
    // removing meanwhile is gone, not another's.
    if (why == TFolder::noForeign) {
      const std::optional<TEntry> entry = folder.Look(name_);
      ignored({folder.PathOf(name_),
               entry && entry->Mine ? igNotOurs : igAnotherUser});
      return;
    }
    // Held by a live run of the user's, or gone in between.
    if (std::chrono::steady_clock::now() >= deadline) {
      throw TIoError(0, folder.Path(), texts::kAnotherRun);
    }
    std::this_thread::sleep_for(kPoll);
  }
}

// Removed while held where the system allows it, so that no other run takes
// a lock that is about to go.
TRunLock::~TRunLock() {
  if (!file_) return;
  const bool removed = folder_.Remove(name_);
  file_.reset();
  if (!removed) folder_.Remove(name_);
}

}  // namespace pelkonv

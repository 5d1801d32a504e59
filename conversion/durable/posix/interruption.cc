/*
 * Turns SIGINT, SIGTERM and SIGHUP into a flag that running code polls. While a guard lives, the
 * handler notes the signal and wakes the pipe's reader, if there is a pipe. The saved actions are
 * process-wide, so a second guard inside the first would overwrite them.
 */
#include "conversion/durable/interruption.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <iterator>
#include <mutex>

#include "pelkonv/end_request.h"

namespace pelkonv {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The signal that arrived, or 0.
std::atomic<int> pending{0};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction previous[std::size(kEndingSignals)];
struct sigaction previousFileSize;

// The pipe whose read end an event loop watches; its write end, or -1.
std::atomic<int> wakeWrite{-1};
int wakeRead = -1;

// Writing to a pipe is safe in a signal handler; a full pipe has woken its
// reader already.
void Note(int signal) {
  pending.store(signal, std::memory_order_relaxed);
  const int fd = wakeWrite.load(std::memory_order_relaxed);
  if (fd < 0) return;
  // The interrupted code may be about to read errno, which write can change.
  const int saved = errno;
  [[maybe_unused]] const ssize_t written = ::write(fd, "!", 1);
  errno = saved;
}

}  // namespace

TInterruptionGuard::TInterruptionGuard() {
  pending.store(0);
  struct sigaction action = {};
  action.sa_handler = Note;
  action.sa_flags = SA_RESTART;
  sigfillset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], nullptr, &previous[i]);
    // A signal ignored from the start, as SIGHUP under nohup, stays ignored.
    if (previous[i].sa_handler != SIG_IGN) {
      sigaction(kEndingSignals[i], &action, nullptr);
    }
  }
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  // With SIGXFSZ ignored, a write past the file size limit fails with EFBIG instead of ending the
  // process.
  sigaction(SIGXFSZ, &ignore, &previousFileSize);
}

TInterruptionGuard::~TInterruptionGuard() {
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &previous[i], nullptr);
  }
  sigaction(SIGXFSZ, &previousFileSize, nullptr);
  // Raised only after the earlier actions are back, so a SIGINT with the default action now ends
  // the process.
  if (const int signal = pending.exchange(0)) raise(signal);
}

bool EndRequested() { return pending.load(std::memory_order_relaxed) != 0; }

// Gives -1 if the pipe could not be made, with no second try. A signal noted before the pipe
// exists leaves no byte in it; only the flag tells.
int EndRequestDescriptor() {
  static std::once_flag made;
  std::call_once(made, [] {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) return;
    wakeRead = ends[0];
    wakeWrite.store(ends[1]);
  });
  return wakeRead;
}

void ThrowIfInterrupted() {
  if (pending.load(std::memory_order_relaxed) != 0) throw TInterrupted{};
}

}  // namespace pelkonv

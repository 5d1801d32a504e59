#include "conversion/durable/interruption.h"

#include <signal.h>

#include <atomic>
#include <iterator>

namespace pelkonv {

namespace {

constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The signal that arrived, or 0.
std::atomic<int> pending{0};
static_assert(std::atomic<int>::is_always_lock_free);

struct sigaction previous[std::size(kEndingSignals)];
struct sigaction previousFileSize;

void Note(int signal) { pending.store(signal, std::memory_order_relaxed); }

}  // namespace

TInterruptionGuard::TInterruptionGuard() {
  pending.store(0);
  struct sigaction action = {};
  action.sa_handler = Note;
  action.sa_flags = SA_RESTART;
  sigfillset(&action.sa_mask);
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], nullptr, &previous[i]);
    if (previous[i].sa_handler != SIG_IGN) {
      sigaction(kEndingSignals[i], &action, nullptr);
    }
  }
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGXFSZ, &ignore, &previousFileSize);
}

TInterruptionGuard::~TInterruptionGuard() {
  for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
    sigaction(kEndingSignals[i], &previous[i], nullptr);
  }
  sigaction(SIGXFSZ, &previousFileSize, nullptr);
  if (const int signal = pending.exchange(0)) raise(signal);
}

void ThrowIfInterrupted() {
  if (pending.load(std::memory_order_relaxed) != 0) throw TInterrupted{};
}

}  // namespace pelkonv

#include "conversion/durable/interruption.h"

#include <windows.h>

#include <atomic>

#include "pelkonv/end_request.h"

namespace pelkonv {

namespace {

// The control event that arrived, plus one, or 0.
std::atomic<DWORD> pending{0};
// Whether a guard lives.
std::atomic<bool> guarded{false};

BOOL WINAPI Note(DWORD event) {
  pending.store(event + 1, std::memory_order_relaxed);
  // The system ends the process when the handler of a closing console
  // returns: it waits here for the conversion, which ends the process.
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) ::Sleep(INFINITE);
  return TRUE;
}

}  // namespace

TInterruptionGuard::TInterruptionGuard() {
  pending.store(0);
  guarded.store(true);
  ::SetConsoleCtrlHandler(Note, TRUE);
}

TInterruptionGuard::~TInterruptionGuard() {
  ::SetConsoleCtrlHandler(Note, FALSE);
  guarded.store(false);
  if (pending.load() != 0) ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

bool EndRequested() { return pending.load(std::memory_order_relaxed) != 0; }

// As the closing of the console, which the session's end is to a console
// program.
bool RequestEnd() {
  if (!guarded.load()) return false;
  DWORD none = 0;
  pending.compare_exchange_strong(none, CTRL_LOGOFF_EVENT + 1);
  return true;
}

void ThrowIfInterrupted() {
  if (pending.load(std::memory_order_relaxed) != 0) throw TInterrupted{};
}

}  // namespace pelkonv

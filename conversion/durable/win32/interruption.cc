#include "conversion/durable/interruption.h"

#include <windows.h>

#include <atomic>

namespace pelkonv {

namespace {

// The control event that arrived, plus one, or 0.
std::atomic<DWORD> pending{0};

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
  ::SetConsoleCtrlHandler(Note, TRUE);
}

TInterruptionGuard::~TInterruptionGuard() {
  ::SetConsoleCtrlHandler(Note, FALSE);
  if (pending.load() != 0) ::ExitProcess(STATUS_CONTROL_C_EXIT);
}

void ThrowIfInterrupted() {
  if (pending.load(std::memory_order_relaxed) != 0) throw TInterrupted{};
}

}  // namespace pelkonv

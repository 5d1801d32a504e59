#ifndef PELKONV_CONVERSION_DURABLE_POSIX_SYSTEM_CALLS_H_
#define PELKONV_CONVERSION_DURABLE_POSIX_SYSTEM_CALLS_H_

#include <cerrno>
#include <cstdint>

namespace pelkonv::posix {

// Runs a system call again for as long as a signal interrupts it.
template <class TCall>
auto Retried(TCall call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

// The descriptor that a file's or folder's handle holds.
inline int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

// Closes a descriptor. Closing frees it even when close reports EINTR, so
// that counts as closed.
int CloseFd(int fd);

}  // namespace pelkonv::posix

#endif  // PELKONV_CONVERSION_DURABLE_POSIX_SYSTEM_CALLS_H_

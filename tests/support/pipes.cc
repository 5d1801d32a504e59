/*
 * Reads each ready pipe once, at most 65536 bytes, so the caller must poll again while the result
 * is above zero.
 */
#include "tests/support/pipes.h"

#include <unistd.h>

#include <cerrno>
#include <cstddef>

int ReadReadyPipes(pollfd (&fds)[2], std::string* const (&texts)[2]) {
  char buffer[65536];
  int open = 0;
  for (int i = 0; i < 2; ++i) {
    if (fds[i].fd >= 0 && fds[i].revents != 0) {
      const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        texts[i]->append(buffer, static_cast<std::size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        // poll skips negative descriptors; after EINTR the pipe stays open for another round.
        fds[i].fd = -1;
      }
    }
    if (fds[i].fd >= 0) ++open;
  }
  return open;
}

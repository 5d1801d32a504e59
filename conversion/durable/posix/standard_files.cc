// Standard input, output and error on POSIX systems.

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "pelkonv/standard_files.h"

namespace pelkonv {

// A descriptor that is closed reports EBADF; /dev/null, opened while it is
// the lowest free number, takes its place. Where even that fails, the
// program has no way to say anything and ends.
void OpenMissingStandardFiles() noexcept {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd) ::_exit(127);
  }
}

}  // namespace pelkonv

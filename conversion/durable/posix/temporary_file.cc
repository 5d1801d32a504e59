// The files of a run that no name leads to, on POSIX systems.

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "conversion/durable/file_system.h"
#include "conversion/durable/io_error.h"
#include "conversion/durable/posix/system_calls.h"

namespace pelkonv {

using posix::Retried;

namespace {

std::filesystem::path TemporaryFolder() {
  std::error_code error;
  std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  return error ? std::filesystem::path("/tmp") : folder;
}

}  // namespace

// O_TMPFILE makes a file without a name; O_EXCL keeps one from ever being
// given to it. Where the file system lacks it, a file is made with a name
// of its own and the name removed at once.
TFile TFile::CreateTemporary() {
  std::filesystem::path folder = TemporaryFolder();
  int fd = Retried([&] {
    return ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC,
                  0600);
  });
  if (fd < 0 && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
    ThrowIoError(errno, folder);
  }
  if (fd < 0) {
    std::string name = (folder / "pelkonv-XXXXXX").string();
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) ThrowIoError(errno, folder);
    if (::unlink(name.c_str()) != 0) {
      const int error = errno;
      posix::CloseFd(fd);
      ThrowIoError(error, folder);
    }
  }
  return TFile(fd, std::move(folder));
}

}  // namespace pelkonv

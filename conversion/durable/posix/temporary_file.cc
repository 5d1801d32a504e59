// The files of a run that no name leads to, on POSIX systems.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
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

// Whether an open file or folder is the user's and no one else's to open:
// a file system without permissions (FAT, exFAT) shows every file open to
// all.
bool UsersAlone(int fd) {
  struct stat status;
  return ::fstat(fd, &status) == 0 && status.st_uid == ::geteuid() &&
         (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The user's private runtime folder ($XDG_RUNTIME_DIR) when it is the
// user's alone, else the user's state folder; empty when there is neither.
std::filesystem::path PrivateFolder() {
  const char* const runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && runtime[0] == '/') {
    const int fd = Retried([&] {
      return ::open(runtime, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    });
    if (fd >= 0) {
      const bool usersAlone = UsersAlone(fd);
      posix::CloseFd(fd);
      if (usersAlone) return runtime;
    }
  }
  const std::unique_ptr<TFolder> state = OpenStateFolder();
  return state ? state->Path() : std::filesystem::path();
}

// O_TMPFILE makes a file without a name; O_EXCL keeps one from ever being
// given to it. Where the file system lacks it, a file is made with a name
// of its own and the name removed at once.
int CreateUnnamed(const std::filesystem::path& folder) {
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
  return fd;
}

}  // namespace

// Made, still empty, in the temporary folder; where that keeps no
// permissions (TMPDIR on a FAT or exFAT volume), where another user could
// read it, it is given up for one in the user's private folder.
TFile TFile::CreateTemporary() {
  std::filesystem::path folder = TemporaryFolder();
  int fd = CreateUnnamed(folder);
  if (!UsersAlone(fd)) {
    posix::CloseFd(fd);
    const std::filesystem::path private_ = PrivateFolder();
    if (private_.empty()) ThrowIoError(EACCES, folder);
    fd = CreateUnnamed(private_);
    if (!UsersAlone(fd)) {
      posix::CloseFd(fd);
      ThrowIoError(EACCES, private_);
    }
    folder = private_;
  }
  return TFile(fd, std::move(folder));
}

}  // namespace pelkonv

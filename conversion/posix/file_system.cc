/*
 * Carries out file access on POSIX descriptors and moves finished files onto their targets.
 * TFile's calls retry reads and writes cut short by a signal and report other failures with errno.
 * PlaceFile says in its TPlacement how the target was replaced, and PutBack needs that same value
 * to undo it. SyncFolder then makes the new names durable, which syncing the file alone does not
 * ensure.
 */
#include "conversion/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "conversion/io_error.h"

namespace pelkonv {

namespace {

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

std::filesystem::path PathFromBytes(const std::string& bytes) { return bytes; }

std::string BytesFromPath(const std::filesystem::path& path) {
  return path.string();
}

std::optional<TFile> TFile::TryOpenForReading(const std::filesystem::path& path,
                                              int& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  return TFile(fd, path);
}

std::optional<TFile> TFile::CreateNew(const std::filesystem::path& path) {
  // O_EXCL makes an existing name fail with EEXIST, even a symbolic link, so no other file is
  // overwritten.
  const int fd = ::open(
      path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) return std::nullopt;
  if (fd < 0) ThrowIoError(errno, path);
  return TFile(fd, path);
}

void TFile::Abandon(std::intptr_t handle) noexcept { ::close(Fd(handle)); }

std::int64_t TFile::Size() {
  struct stat status;
  if (::fstat(Fd(handle_), &status) != 0) Fail(errno);
  return status.st_size;
}

// May give fewer bytes than asked for; 0 means the end of the file.
std::size_t TFile::Read(char* data, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(Fd(handle_), data, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) Fail(errno);
  }
}

void TFile::Write(const char* data, std::size_t size) {
  // A write may take only a part: of 10 bytes with 4 written, the loop goes on with the last 6.
  while (size > 0) {
    const ssize_t n = ::write(Fd(handle_), data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) Fail(errno);
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void TFile::StartWriteback(std::int64_t offset, std::int64_t length) {
  ::sync_file_range(Fd(handle_), offset, length, SYNC_FILE_RANGE_WRITE);
}

void TFile::Sync() {
  if (::fsync(Fd(handle_)) != 0) Fail(errno);
}

void TFile::Close() {
  const int fd = Fd(handle_);
  // Cleared before the close, so that a failing close leaves no handle to be closed again.
  handle_ = kNoFile;
  if (::close(fd) != 0) Fail(errno);
}

TPlacement PlaceFile(const std::filesystem::path& temporary,
                     const std::filesystem::path& target) {
  struct stat status;
  // An exchange would swap a directory too, so one is refused beforehand.
  if (::lstat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    ThrowIoError(EISDIR, target);
  }
  // Exchanging the two names keeps the earlier target under the temporary
  // name until the whole conversion stands.
  if (::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(),
                  RENAME_EXCHANGE) == 0) {
    return {TPlacement::pkKept, temporary};
  }
  // Kept because the rename below may change errno. ENOENT means there is no target to exchange
  // with, EINVAL or ENOSYS that exchanging is not supported; in these cases a plain rename does
  // the work.
  const int error = errno;
  if (error != ENOENT && error != EINVAL && error != ENOSYS) {
    ThrowIoError(error, target);
  }
  if (::rename(temporary.c_str(), target.c_str()) != 0) {
    ThrowIoError(errno, target);
  }
  return {error == ENOENT ? TPlacement::pkCreated : TPlacement::pkLost, {}};
}

void PutBack(const std::filesystem::path& temporary,
             const std::filesystem::path& target, const TPlacement& placement) {
  switch (placement.Kind) {
    // A second exchange undoes the first: the earlier target has its name back, and the new file
    // is temporary again.
    case TPlacement::pkKept:
      ::renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, target.c_str(),
                  RENAME_EXCHANGE);
      break;
    case TPlacement::pkCreated:
      ::rename(target.c_str(), temporary.c_str());
      break;
    // The plain rename has already replaced the earlier target, so nothing is left to restore.
    case TPlacement::pkLost:
      break;
  }
}

void SyncFolder(const std::filesystem::path& folder) {
  // A bare file name such as "log.txt" has an empty parent, which stands for the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void RemoveFile(const std::filesystem::path& path) { ::unlink(path.c_str()); }

}  // namespace pelkonv

#include "conversion/durable/file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <utility>

#include "conversion/durable/io_error.h"

namespace pelkonv {

namespace {

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

// Runs a system call again for as long as a signal interrupts it.
template <class TCall>
auto Retried(TCall call) {
  for (;;) {
    const auto result = call();
    if (result >= 0 || errno != EINTR) return result;
  }
}

int Open(const std::filesystem::path& path, int flags, mode_t mode = 0) {
  return Retried([&] { return ::open(path.c_str(), flags, mode); });
}

int Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  return Retried([&] { return ::rename(from.c_str(), to.c_str()); });
}

// Closing a descriptor frees it even when close reports EINTR, so that
// counts as closed.
int CloseFd(int fd) {
  const int result = ::close(fd);
  return result != 0 && errno == EINTR ? 0 : result;
}

// Whether the open file fd still stands at path: not removed or replaced by
// another process meanwhile.
bool StandsAt(int fd, const std::filesystem::path& path) {
  struct stat opened, named;
  return ::fstat(fd, &opened) == 0 && opened.st_nlink > 0 &&
         ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
         opened.st_ino == named.st_ino;
}

// Creates a file that must be new, opened for access (O_WRONLY or O_RDWR);
// -1 when a file or link of that name exists. Throws TIoError.
int CreateNewFile(const std::filesystem::path& path, int access) {
  const int fd =
      Open(path, access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  if (fd < 0 && errno != EEXIST) ThrowIoError(errno, path);
  return fd;
}

bool TryLock(int fd) {
  return Retried([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) == 0;
}

}  // namespace

std::filesystem::path PathFromBytes(const std::string& bytes) { return bytes; }

std::string BytesFromPath(const std::filesystem::path& path) {
  return path.string();
}

// Each file's path is copied before the file is opened: a copy that fails
// for want of memory then leaves no file open or made.

std::optional<TFile> TFile::TryOpenForReading(const std::filesystem::path& path,
                                              int& error) {
  std::filesystem::path owned = path;
  const int fd = Open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  return TFile(fd, std::move(owned));
}

std::optional<TFile> TFile::CreateNew(const std::filesystem::path& path) {
  std::filesystem::path owned = path;
  const int fd = CreateNewFile(path, O_WRONLY);
  if (fd < 0) return std::nullopt;
  return TFile(fd, std::move(owned));
}

// Creating and locking are two steps: another process may lock the new file
// in between, take it for abandoned and remove it. The file is ours only
// once it is locked and still stands at its name.
std::optional<TFile> TFile::CreateHeld(const std::filesystem::path& path) {
  std::filesystem::path owned = path;
  const int fd = CreateNewFile(path, O_RDWR);
  if (fd < 0) return std::nullopt;
  TFile file(fd, std::move(owned));
  if (!TryLock(fd) || !StandsAt(fd, path)) return std::nullopt;
  return file;
}

std::optional<TFile> TFile::OpenIfAbandoned(const std::filesystem::path& path) {
  std::filesystem::path owned = path;
  const int fd = Open(path, O_RDWR | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  TFile file(fd, std::move(owned));
  if (!TryLock(fd) || !StandsAt(fd, path)) return std::nullopt;
  return file;
}

void TFile::Abandon(std::intptr_t handle) noexcept { CloseFd(Fd(handle)); }

std::int64_t TFile::Size() {
  struct stat status;
  if (::fstat(Fd(handle_), &status) != 0) Fail(errno);
  return status.st_size;
}

std::size_t TFile::Read(char* data, std::size_t size) {
  const ssize_t n = Retried([&] { return ::read(Fd(handle_), data, size); });
  if (n < 0) Fail(errno);
  return static_cast<std::size_t>(n);
}

void TFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n =
        Retried([&] { return ::write(Fd(handle_), data, size); });
    if (n < 0) Fail(errno);
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

void TFile::StartWriteback(std::int64_t offset, std::int64_t length) {
  ::sync_file_range(Fd(handle_), offset, length, SYNC_FILE_RANGE_WRITE);
}

void TFile::Sync() {
  if (Retried([&] { return ::fsync(Fd(handle_)); }) != 0) Fail(errno);
}

void TFile::Close() {
  const int fd = Fd(handle_);
  handle_ = kNoFile;
  if (CloseFd(fd) != 0) Fail(errno);
}

// A hard link keeps the earlier target at backup while the new file takes
// the target's name in one rename. File systems without hard links (FAT,
// exFAT) get two renames instead.
TPlaced PlaceFile(const std::filesystem::path& temporary,
                  const std::filesystem::path& target,
                  const std::filesystem::path& backup) {
  struct stat status;
  if (::lstat(target.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    ThrowIoError(EISDIR, target);
  }
  const int linked =
      Retried([&] { return ::link(target.c_str(), backup.c_str()); });
  const int linkError = errno;
  if (linked != 0 && linkError == ENOENT) {
    if (Rename(temporary, target) != 0) ThrowIoError(errno, target);
    return plNoEarlier;
  }
  if (linked != 0) {
    if (linkError != EPERM && linkError != EOPNOTSUPP && linkError != ENOSYS &&
        linkError != EMLINK) {
      ThrowIoError(linkError, target);
    }
    if (Rename(target, backup) != 0) ThrowIoError(errno, target);
  }
  if (Rename(temporary, target) != 0) {
    const int error = errno;
    if (linked == 0) {
      ::unlink(backup.c_str());
    } else {
      Rename(backup, target);
    }
    ThrowIoError(error, target);
  }
  return plEarlierKept;
}

bool PutBack(const std::filesystem::path& temporary,
             const std::filesystem::path& target,
             const std::filesystem::path& backup, TPlaced placed) noexcept {
  if (!RenameFile(target, temporary)) return false;
  return placed == plNoEarlier || RenameFile(backup, target);
}

bool RenameFile(const std::filesystem::path& from,
                const std::filesystem::path& to) noexcept {
  return Rename(from, to) == 0;
}

bool RemoveFile(const std::filesystem::path& path) noexcept {
  return ::unlink(path.c_str()) == 0 || errno == ENOENT;
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(::opendir(folder.c_str()),
                                                    ::closedir);
  if (!entries) return names;
  while (const dirent* entry = ::readdir(entries.get())) {
    names.emplace_back(entry->d_name);
  }
  return names;
}

bool PathExists(const std::filesystem::path& path) noexcept {
  struct stat status;
  return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

void SyncFolder(const std::filesystem::path& folder) noexcept {
  const char* const name = folder.empty() ? "." : folder.c_str();
  const int fd = Retried(
      [&] { return ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) return;
  Retried([&] { return ::fsync(fd); });
  CloseFd(fd);
}

TFolderLock::TFolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder.empty() ? "." : folder;
  const int fd = Open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) ThrowIoError(errno, path);
  if (Retried([&] { return ::flock(fd, LOCK_EX); }) != 0) {
    const int error = errno;
    CloseFd(fd);
    ThrowIoError(error, path);
  }
  handle_ = fd;
}

TFolderLock::~TFolderLock() { CloseFd(Fd(handle_)); }

}  // namespace pelkonv

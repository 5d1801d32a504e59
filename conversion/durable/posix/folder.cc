// TFolder on POSIX systems: every step relative to the folder's descriptor.

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "conversion/durable/file_system.h"
#include "conversion/durable/io_error.h"
#include "conversion/durable/posix/system_calls.h"

namespace pelkonv {

using posix::CloseFd;
using posix::Fd;
using posix::Retried;

namespace {

// What stands under name in folder, the name itself looked at.
std::optional<struct stat> StatAt(int folder, const std::string& name) {
  struct stat status;
  if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
    return std::nullopt;
  }
  return status;
}

TEntry EntryOf(const struct stat& status) {
  TEntry entry;
  entry.Kind = S_ISREG(status.st_mode)   ? TEntry::ekFile
               : S_ISDIR(status.st_mode) ? TEntry::ekFolder
               : S_ISLNK(status.st_mode) ? TEntry::ekLink
                                         : TEntry::ekOther;
  entry.Mine = status.st_uid == ::geteuid();
  entry.OwnerOnly = (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
  entry.Links = static_cast<std::uint64_t>(status.st_nlink);
  entry.Id = {static_cast<std::uint64_t>(status.st_dev),
              static_cast<std::uint64_t>(status.st_ino)};
  return entry;
}

// Whether the open file fd still stands at name: not removed or replaced
// by another process meanwhile.
bool StandsAt(int folder, int fd, const std::string& name) {
  struct stat opened;
  const std::optional<struct stat> named = StatAt(folder, name);
  return ::fstat(fd, &opened) == 0 && opened.st_nlink > 0 && named &&
         opened.st_dev == named->st_dev && opened.st_ino == named->st_ino;
}

// Creates an owner-only file that must be new, opened for access (O_WRONLY
// or O_RDWR); -1 when a file or link of that name exists. Throws TIoError.
int CreateNewFile(int folder, const std::string& name, int access,
                  const std::filesystem::path& path) {
  const int fd = Retried([&] {
    return ::openat(folder, name.c_str(),
                    access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                    S_IRUSR | S_IWUSR);
  });
  if (fd < 0 && errno != EEXIST) ThrowIoError(errno, path);
  return fd;
}

bool TryLock(int fd) {
  return Retried([&] { return ::flock(fd, LOCK_EX | LOCK_NB); }) == 0;
}

// Whether a file is one of this program's own: a regular file of the
// user's with no other name (a hard link to another of the user's files
// may have any mode, and is the user's to change, not the run's), and
// owner-only where that is asked for.
bool IsOwn(const struct stat& status, bool ownerOnly) {
  const TEntry entry = EntryOf(status);
  return entry.Kind == TEntry::ekFile && entry.Mine && entry.Links == 1 &&
         (!ownerOnly || entry.OwnerOnly);
}

}  // namespace

TFolder::TFolder(const std::filesystem::path& path) : path_(path) {
  const char* const name = path.empty() ? "." : path.c_str();
  const int fd = Retried(
      [&] { return ::open(name, O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
  if (fd < 0) ThrowIoError(errno, path_);
  handle_ = fd;
}

TFolder::~TFolder() { CloseFd(Fd(handle_)); }

std::filesystem::path TFolder::PathOf(const std::string& name) const {
  return path_ / PathFromBytes(name);
}

std::optional<TEntry> TFolder::Look(const std::string& name) const noexcept {
  const std::optional<struct stat> status = StatAt(Fd(handle_), name);
  if (!status) return std::nullopt;
  return EntryOf(*status);
}

std::optional<TFileId> TFolder::LinkedId(
    const std::string& name) const noexcept {
  struct stat status;
  if (::fstatat(Fd(handle_), name.c_str(), &status, 0) != 0) {
    return std::nullopt;
  }
  return EntryOf(status).Id;
}

std::vector<std::string> TFolder::Entries() const {
  std::vector<std::string> names;
  const int fd = Retried([&] {
    return ::openat(Fd(handle_), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  });
  if (fd < 0) return names;
  const std::unique_ptr<DIR, int (*)(DIR*)> entries(::fdopendir(fd),
                                                    ::closedir);
  if (!entries) {
    CloseFd(fd);
    return names;
  }
  while (const dirent* entry = ::readdir(entries.get())) {
    names.emplace_back(entry->d_name);
  }
  return names;
}

// Opened without waiting, so that a FIFO cannot hold the run before it is
// looked at; once it is known to be a regular file, reads may wait again.
std::optional<TFile> TFolder::OpenExport(const std::string& name) const {
  std::filesystem::path path = PathOf(name);
  const int fd = Retried([&] {
    return ::openat(Fd(handle_), name.c_str(),
                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  });
  if (fd < 0) {
    if (errno == ENOENT || errno == ELOOP || errno == ENXIO) {
      return std::nullopt;
    }
    ThrowIoError(errno, path);
  }
  TFile file(fd, std::move(path));
  struct stat status;
  if (::fstat(fd, &status) != 0) ThrowIoError(errno, file.Path());
  if (!S_ISREG(status.st_mode)) return std::nullopt;
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ThrowIoError(errno, file.Path());
  }
  return file;
}

TEntry EntryOf(const TFile& file) {
  struct stat status;
  if (::fstat(Fd(file.handle_), &status) != 0) return TEntry{};
  return EntryOf(status);
}

// Each file's path is made before the file is opened: one that cannot be
// made for want of memory then leaves no file open or made.

std::optional<TFile> TFolder::CreateNew(const std::string& name) const {
  std::filesystem::path path = PathOf(name);
  const int fd = CreateNewFile(Fd(handle_), name, O_WRONLY, path);
  if (fd < 0) return std::nullopt;
  return TFile(fd, std::move(path));
}

// Creating and locking are two steps: another process may lock the new file
// in between, take it for abandoned and remove it. The file is ours only
// once it is locked and still stands at its name; one that could not be
// held is removed while it still does, not left for a later run to find.
std::optional<TFile> TFolder::CreateHeld(const std::string& name) const {
  std::filesystem::path path = PathOf(name);
  const int fd = CreateNewFile(Fd(handle_), name, O_RDWR, path);
  if (fd < 0) return std::nullopt;
  TFile file(fd, std::move(path));
  if (!TryLock(fd) || !StandsAt(Fd(handle_), fd, name)) {
    if (StandsAt(Fd(handle_), fd, name)) Remove(name);
    return std::nullopt;
  }
  return file;
}

// Only the kind of what stands under the name is looked at before it is
// opened, so that nothing but a regular file is ever opened (a device
// might act); everything else is judged by the open file, opened without
// waiting and without following a link: a file removed meanwhile has no
// link left, one put in its place does not stand at the name.
std::optional<TFile> TFolder::OpenIfAbandoned(const std::string& name,
                                              bool ownerOnly,
                                              TNotOpened* why) const {
  TNotOpened ignored;
  TNotOpened& reason = why ? *why : ignored;
  reason = noGone;
  std::filesystem::path path = PathOf(name);
  const std::optional<struct stat> named = StatAt(Fd(handle_), name);
  if (!named) return std::nullopt;
  reason = noForeign;
  if (!S_ISREG(named->st_mode)) return std::nullopt;
  const int fd = Retried([&] {
    return ::openat(Fd(handle_), name.c_str(),
                    O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  });
  // One that cannot be opened, or looked at once open, is judged as it
  // stood: the user's own is left without a word, as a live run's would be.
  const TNotOpened unknown = IsOwn(*named, ownerOnly) ? noHeld : noForeign;
  if (fd < 0) {
    reason = errno == ENOENT ? noGone : unknown;
    return std::nullopt;
  }
  TFile file(fd, std::move(path));
  struct stat opened;
  if (::fstat(fd, &opened) != 0) {
    reason = unknown;
    return std::nullopt;
  }
  if (opened.st_nlink == 0) {
    reason = noGone;
    return std::nullopt;
  }
  if (!IsOwn(opened, ownerOnly)) return std::nullopt;
  reason = noHeld;
  if (!TryLock(fd)) return std::nullopt;
  if (!StandsAt(Fd(handle_), fd, name)) {
    reason = noGone;
    return std::nullopt;
  }
  return file;
}

// A hard link keeps the earlier target at backup while the new file takes
// the target's name in one rename. File systems without hard links (FAT,
// exFAT) get two renames instead.
TPlaced TFolder::Place(const std::string& temporary, const std::string& target,
                       const std::string& backup) const {
  const int folder = Fd(handle_);
  const std::optional<struct stat> earlier = StatAt(folder, target);
  if (earlier && S_ISDIR(earlier->st_mode)) ThrowIoError(EISDIR, PathOf(target));
  const int linked = Retried([&] {
    return ::linkat(folder, target.c_str(), folder, backup.c_str(), 0);
  });
  const int linkError = errno;
  if (linked != 0 && linkError == ENOENT) {
    if (!Rename(temporary, target)) ThrowIoError(errno, PathOf(target));
    return plNoEarlier;
  }
  if (linked != 0 && linkError == EEXIST) throw TNameTaken(PathOf(backup));
  if (linked != 0) {
    if (linkError != EPERM && linkError != EOPNOTSUPP && linkError != ENOSYS &&
        linkError != EMLINK) {
      ThrowIoError(linkError, PathOf(target));
    }
    if (!Rename(target, backup)) ThrowIoError(errno, PathOf(target));
  }
  if (!Rename(temporary, target)) {
    const int error = errno;
    if (linked == 0) {
      Remove(backup);
    } else {
      Rename(backup, target);
    }
    ThrowIoError(error, PathOf(target));
  }
  return plEarlierKept;
}

bool TFolder::Rename(const std::string& from,
                     const std::string& to) const noexcept {
  const int folder = Fd(handle_);
  return Retried([&] {
           return ::renameat(folder, from.c_str(), folder, to.c_str());
         }) == 0;
}

bool TFolder::Remove(const std::string& name) const noexcept {
  return ::unlinkat(Fd(handle_), name.c_str(), 0) == 0 || errno == ENOENT;
}

void TFolder::Sync() const noexcept {
  Retried([&] { return ::fsync(Fd(handle_)); });
}

}  // namespace pelkonv

// TFile on POSIX systems.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "conversion/durable/file_system.h"
#include "conversion/durable/io_error.h"
#include "conversion/durable/posix/system_calls.h"

namespace pelkonv {

using posix::CloseFd;
using posix::Fd;
using posix::Retried;

// Linux frees the descriptor even when close reports EINTR. Calling close again could hit a file
// that another thread has just opened under the same number, so this counts as closed.
int posix::CloseFd(int fd) {
  const int result = ::close(fd);
  return result != 0 && errno == EINTR ? 0 : result;
}

std::filesystem::path PathFromBytes(const std::string& bytes) { return bytes; }

std::string BytesFromPath(const std::filesystem::path& path) {
  return path.string();
}

// The path is copied before the file is opened: a copy that fails for want
// of memory then leaves no file open.
std::optional<TFile> TFile::TryOpenForReading(const std::filesystem::path& path,
                                              int& error) {
  std::filesystem::path owned = path;
  const int fd =
      Retried([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  return TFile(fd, std::move(owned));
}

// Being noexcept, it drops a failed close; Close is the call that reports one.
void TFile::Abandon(std::intptr_t handle) noexcept { CloseFd(Fd(handle)); }

std::int64_t TFile::Size() {
  struct stat status;
  if (::fstat(Fd(handle_), &status) != 0) Fail(errno);
  return status.st_size;
}

// Makes one successful read, which may return fewer bytes than asked for; 0 means the end of the
// file when size is not 0.
std::size_t TFile::Read(char* data, std::size_t size) {
  const ssize_t n = Retried([&] { return ::read(Fd(handle_), data, size); });
  if (n < 0) Fail(errno);
  return static_cast<std::size_t>(n);
}

// pread leaves the position that Read uses unchanged. The count falls short only at the end of the
// file: offset 90 and size 20 in a file of 100 bytes give 10.
std::size_t TFile::ReadAt(std::int64_t offset, char* data, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = Retried([&] {
      return ::pread(Fd(handle_), data + got, size - got,
                     static_cast<off_t>(offset) + static_cast<off_t>(got));
    });
    if (n < 0) Fail(errno);
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return got;
}

void TFile::Write(const char* data, std::size_t size) {
  while (size > 0) {
    // write may take only part: of 100 bytes it may accept 60, and the next round offers the
    // remaining 40.
    const ssize_t n =
        Retried([&] { return ::write(Fd(handle_), data, size); });
    if (n < 0) Fail(errno);
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Only starts the writing and ignores the result; Sync is what waits for the data and reports
// errors.
void TFile::StartWriteback(std::int64_t offset, std::int64_t length) {
  ::sync_file_range(Fd(handle_), offset, length, SYNC_FILE_RANGE_WRITE);
}

void TFile::Sync() {
  if (Retried([&] { return ::fsync(Fd(handle_)); }) != 0) Fail(errno);
}

void TFile::Close() {
  const int fd = Fd(handle_);
  // Cleared before closing, so that when Fail throws, the object no longer holds a descriptor
  // already given up.
  handle_ = kNoFile;
  if (CloseFd(fd) != 0) Fail(errno);
}

// Inode numbers are unique only within a device, so both are needed. Asking the open descriptor
// keeps the answer right after a rename.
TFileId IdOf(const TFile& file) {
  struct stat status;
  if (::fstat(Fd(file.handle_), &status) != 0) file.Fail(errno);
  return {static_cast<std::uint64_t>(status.st_dev),
          static_cast<std::uint64_t>(status.st_ino)};
}

}  // namespace pelkonv

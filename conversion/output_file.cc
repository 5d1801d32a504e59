#include "conversion/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "conversion/file_buffer.h"
#include "conversion/io_error.h"

namespace {

constexpr int kNameAttempts = 100;

// How an output took its target's place, and so how to put it back.
enum TPlacement {
  plExchanged,  // the earlier target now stands under the temporary name
  plCreated,    // there was no earlier target
  plReplaced,   // the earlier target is gone (no exchange on this file system)
};

TPlacement Place(const TOutputFile& output) {
  const char* temporary = output.Temporary().c_str();
  const char* target = output.Target().c_str();
  struct stat status;
  if (::lstat(target, &status) == 0 && S_ISDIR(status.st_mode)) {
    ThrowIoError(EISDIR);
  }
  if (::renameat2(AT_FDCWD, temporary, AT_FDCWD, target, RENAME_EXCHANGE) ==
      0) {
    return plExchanged;
  }
  const int error = errno;
  if (error != ENOENT && error != EINVAL && error != ENOSYS) {
    ThrowIoError(error);
  }
  if (::rename(temporary, target) != 0) ThrowIoError(errno);
  return error == ENOENT ? plCreated : plReplaced;
}

void PutBack(const TOutputFile& output, TPlacement placement) {
  const char* temporary = output.Temporary().c_str();
  const char* target = output.Target().c_str();
  switch (placement) {
    case plExchanged:
      ::renameat2(AT_FDCWD, temporary, AT_FDCWD, target, RENAME_EXCHANGE);
      break;
    case plCreated:
      ::rename(target, temporary);
      break;
    case plReplaced:
      break;
  }
}

// Flushes a folder's entries to the disk. The outputs already stand in their
// places, so a folder that cannot be flushed fails nothing.
void SyncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.empty() ? "." : folder.c_str(),
                        O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

std::string RandomTemporaryName() {
  static std::random_device random;
  char name[32];
  std::snprintf(name, sizeof name, ".pelkonv-%08x.tmp", random());
  return name;
}

TOutputFile::TOutputFile(std::filesystem::path target,
                         const TTemporaryNames& names)
    : target_(std::move(target)),
      buffers_{std::make_unique<char[]>(kFileBufferSize),
               std::make_unique<char[]>(kFileBufferSize)} {
  const std::filesystem::path folder = target_.parent_path();
  for (int attempt = 0; fd_ < 0; ++attempt) {
    temporary_ = folder / names();
    fd_ = ::open(temporary_.c_str(),
                 O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0 && (errno != EEXIST || attempt + 1 == kNameAttempts)) {
      const int error = errno;
      temporary_.clear();
      ThrowIoError(error);
    }
  }
  writer_ = std::make_unique<TBackgroundWriter>(fd_);
}

TOutputFile::~TOutputFile() {
  writer_.reset();
  if (fd_ >= 0) ::close(fd_);
  if (!placed_ && !temporary_.empty()) ::unlink(temporary_.c_str());
}

void TOutputFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t size = std::min(bytes.size(), kFileBufferSize);
    char* const out = Reserve(size);
    std::memcpy(out, bytes.data(), size);
    Commit(out + size);
    bytes.remove_prefix(size);
  }
}

char* TOutputFile::Reserve(std::size_t size) {
  if (used_ + size > kFileBufferSize) Flush();
  return buffers_[filling_].get() + used_;
}

void TOutputFile::Flush() {
  writer_->Wait();
  writer_->Start(buffers_[filling_].get(), used_);
  filling_ = 1 - filling_;
  used_ = 0;
}

void TOutputFile::Finish() {
  Flush();
  writer_->Wait();
  if (::fsync(fd_) != 0) ThrowIoError(errno);
  const int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) ThrowIoError(errno);
}

void ReplaceTargets(std::initializer_list<TOutputFile*> outputs) {
  std::vector<TPlacement> placements;
  for (TOutputFile* output : outputs) {
    try {
      placements.push_back(Place(*output));
    } catch (...) {
      for (std::size_t i = placements.size(); i-- > 0;) {
        PutBack(*outputs.begin()[i], placements[i]);
      }
      throw;
    }
  }
  std::size_t i = 0;
  std::filesystem::path synced;
  for (TOutputFile* output : outputs) {
    // What stands under the temporary name now is the earlier target.
    if (placements[i++] == plExchanged) ::unlink(output->Temporary().c_str());
    output->placed_ = true;
    const std::filesystem::path folder = output->Target().parent_path();
    if (i == 1 || folder != synced) SyncFolder(folder);
    synced = folder;
  }
}

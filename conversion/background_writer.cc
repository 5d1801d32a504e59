#include "conversion/background_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "conversion/io_error.h"

namespace {

// The disk starts writing every this many bytes, so that flushing the whole
// file at the end has little left to wait for.
constexpr std::int64_t kWritebackStep = 8 << 20;

// Writes everything; gives 0 or the errno of the failure.
int WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

TBackgroundWriter::TBackgroundWriter(int fd)
    : fd_(fd), thread_(&TBackgroundWriter::Run, this) {}

TBackgroundWriter::~TBackgroundWriter() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void TBackgroundWriter::Start(const char* data, std::size_t size) {
  {
    const std::lock_guard lock(mutex_);
    data_ = data;
    size_ = size;
  }
  changed_.notify_all();
}

void TBackgroundWriter::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return data_ == nullptr; });
  if (error_ != 0) ThrowIoError(error_);
}

void TBackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return data_ != nullptr || stopping_; });
    if (data_ == nullptr) return;
    const char* const data = data_;
    const std::size_t size = size_;
    const bool failed = error_ != 0;
    lock.unlock();
    const int error = failed ? 0 : WriteAll(fd_, data, size);
    written_ += static_cast<std::int64_t>(size);
    if (error == 0 && written_ - synced_ >= kWritebackStep) {
      // Only a hint: the file is flushed and checked once it is finished.
      ::sync_file_range(fd_, synced_, written_ - synced_,
                        SYNC_FILE_RANGE_WRITE);
      synced_ = written_;
    }
    lock.lock();
    if (error != 0) error_ = error;
    data_ = nullptr;
    changed_.notify_all();
  }
}

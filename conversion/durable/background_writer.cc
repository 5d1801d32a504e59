#include "conversion/durable/background_writer.h"

namespace pelkonv {

namespace {

// The disk starts writing every this many bytes, so that flushing the whole
// file at the end has little left to wait for.
constexpr std::int64_t kWritebackStep = 8 << 20;

}  // namespace

TBackgroundWriter::TBackgroundWriter(TFile& file)
    : file_(file), thread_(&TBackgroundWriter::Run, this) {}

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
  if (error_) std::rethrow_exception(error_);
}

void TBackgroundWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return data_ != nullptr || stopping_; });
    if (data_ == nullptr) return;
    const char* const data = data_;
    const std::size_t size = size_;
    const bool failed = error_ != nullptr;
    lock.unlock();
    std::exception_ptr error;
    if (!failed) {
      try {
        file_.Write(data, size);
      } catch (...) {
        error = std::current_exception();
      }
    }
    written_ += static_cast<std::int64_t>(size);
    if (!error && written_ - synced_ >= kWritebackStep) {
      // Only a hint: the file is flushed and checked once it is finished.
      file_.StartWriteback(synced_, written_ - synced_);
      synced_ = written_;
    }
    lock.lock();
    if (error) error_ = error;
    data_ = nullptr;
    changed_.notify_all();
  }
}

}  // namespace pelkonv

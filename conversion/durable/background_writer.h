#ifndef PELKONV_CONVERSION_DURABLE_BACKGROUND_WRITER_H_
#define PELKONV_CONVERSION_DURABLE_BACKGROUND_WRITER_H_

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>

#include "conversion/durable/file_system.h"

namespace pelkonv {

// Writes buffers to an open file on a thread of its own, so that the
// conversion goes on while the system copies what it has been given.
class TBackgroundWriter {
 public:
  explicit TBackgroundWriter(TFile& file);
  // Lets the thread finish what it was given, then ends it.
  ~TBackgroundWriter();
  TBackgroundWriter(const TBackgroundWriter&) = delete;
  TBackgroundWriter& operator=(const TBackgroundWriter&) = delete;

  // Hands over size bytes at data to be written, after whatever was handed
  // over before; they must stay as they are until Wait() returns. Only one
  // piece is under way at a time: call Wait() before the next Start().
  void Start(const char* data, std::size_t size);

  // Waits until everything handed over is written; throws TIoError when any
  // of it could not be.
  void Wait();

 private:
  void Run();

  TFile& file_;
  std::mutex mutex_;
  std::condition_variable changed_;
  const char* data_ = nullptr;  // the piece under way, or none
  std::size_t size_ = 0;
  std::exception_ptr error_;  // the failure of a write
  bool stopping_ = false;
  std::int64_t written_ = 0;  // bytes written to the file so far
  std::int64_t synced_ = 0;   // bytes whose writing to the disk has begun
  std::thread thread_;        // last: starts once the rest is ready
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_BACKGROUND_WRITER_H_

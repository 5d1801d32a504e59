#ifndef PELKONV_CONVERSION_FILE_SYSTEM_H_
#define PELKONV_CONVERSION_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "pelkonv/paths.h"

namespace pelkonv {

// The operating system's file services that a conversion uses. Each
// platform has its own implementation (posix/, win32/); failures throw
// TIoError with the platform's error number.

// An open file, closed when the object goes. Its failures carry its path.
class TFile {
 public:
  // Opens a file for reading, shared with readers only.
  static TFile OpenForReading(const std::filesystem::path& path);
  // The same, but gives nothing, and the platform's error number in error,
  // when the file cannot be opened.
  static std::optional<TFile> TryOpenForReading(
      const std::filesystem::path& path, int& error);
  // Creates a new file for writing; nothing when a file or link of that
  // name exists already.
  static std::optional<TFile> CreateNew(const std::filesystem::path& path);

  TFile(TFile&& other) noexcept;
  TFile& operator=(TFile&& other) noexcept;
  ~TFile();

  std::int64_t Size();
  // Reads up to size bytes; gives 0 at the end of the file.
  std::size_t Read(char* data, std::size_t size);
  // Writes all size bytes.
  void Write(const char* data, std::size_t size);
  // Asks the system to start writing the given bytes to the disk; a hint
  // that never fails.
  void StartWriteback(std::int64_t offset, std::int64_t length);
  // Waits until everything written is on the disk.
  void Sync();
  void Close();

  const std::filesystem::path& Path() const { return path_; }

 private:
  TFile(std::intptr_t handle, std::filesystem::path path)
      : handle_(handle), path_(std::move(path)) {}

  // Closes handle, ignoring any failure: for a file given up.
  static void Abandon(std::intptr_t handle) noexcept;
  [[noreturn]] void Fail(int error) const;

  static constexpr std::intptr_t kNoFile = -1;
  std::intptr_t handle_;  // the platform's descriptor or handle
  std::filesystem::path path_;
};

// How a file took the place of its target, so that it can be put back.
struct TPlacement {
  enum TKind {
    pkCreated,  // there was no earlier target
    pkKept,     // the earlier target now stands at Earlier
    pkLost,     // the earlier target is gone (the file system keeps none)
  };
  TKind Kind = pkCreated;
  std::filesystem::path Earlier;
};

// Puts the file at temporary in target's place, in one step; a target that
// is a folder is not replaced.
TPlacement PlaceFile(const std::filesystem::path& temporary,
                     const std::filesystem::path& target);
// Puts back what stood at target before PlaceFile; the placed file is then
// at temporary again, or gone. Never fails: it is the way back from one.
void PutBack(const std::filesystem::path& temporary,
             const std::filesystem::path& target, const TPlacement& placement);
// Flushes a folder's entries to the disk where the platform can; never
// fails, as the files already stand in their places.
void SyncFolder(const std::filesystem::path& folder);
// Removes a file if it is there; never fails.
void RemoveFile(const std::filesystem::path& path);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_FILE_SYSTEM_H_

#ifndef PELKONV_CONVERSION_DURABLE_FILE_SYSTEM_H_
#define PELKONV_CONVERSION_DURABLE_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  // Creates a new file for reading and writing that this process holds
  // until it closes it: OpenIfAbandoned of it fails meanwhile in any
  // process. Nothing when a file of that name exists already, or was taken
  // away while being created.
  static std::optional<TFile> CreateHeld(const std::filesystem::path& path);
  // Opens an existing file for reading and writing that no process holds,
  // and holds it; nothing when it is held or gone.
  static std::optional<TFile> OpenIfAbandoned(
      const std::filesystem::path& path);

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

// What PlaceFile did, so that PutBack can undo it.
enum TPlaced {
  plNoEarlier,    // there was no earlier target
  plEarlierKept,  // the earlier target stands at the backup name
};

// Puts the file at temporary in target's place, keeping an earlier target at
// backup (a name no file has). Where the file system has hard links the
// target is replaced in one step; elsewhere (FAT, exFAT) the earlier target
// is renamed to backup first, and put back if the second step fails. A
// target that is a folder is not replaced. Throws TIoError.
TPlaced PlaceFile(const std::filesystem::path& temporary,
                  const std::filesystem::path& target,
                  const std::filesystem::path& backup);
// Undoes PlaceFile: the placed file goes back to temporary, and an earlier
// target back to target. Gives false when a step failed; it is the way back
// from a failure, so it throws nothing.
bool PutBack(const std::filesystem::path& temporary,
             const std::filesystem::path& target,
             const std::filesystem::path& backup, TPlaced placed) noexcept;

// Renames from to to, replacing a file at to; false when that failed.
bool RenameFile(const std::filesystem::path& from,
                const std::filesystem::path& to) noexcept;
// Removes a file; true when it is gone (or was never there).
bool RemoveFile(const std::filesystem::path& path) noexcept;
// The names of the entries of a folder, as bytes; none when it cannot be
// read.
std::vector<std::string> FolderEntries(const std::filesystem::path& folder);
// Whether a file, folder or link of that name is there.
bool PathExists(const std::filesystem::path& path) noexcept;
// Flushes a folder's entries to the disk where the platform can; never
// fails, as the files already stand in their places.
void SyncFolder(const std::filesystem::path& folder) noexcept;

// Held while conversions place their outputs in a folder or repair what
// ended runs left there, so that such steps in one folder come one at a
// time, whichever process takes them. Throws TIoError.
class TFolderLock {
 public:
  explicit TFolderLock(const std::filesystem::path& folder);
  ~TFolderLock();
  TFolderLock(const TFolderLock&) = delete;
  TFolderLock& operator=(const TFolderLock&) = delete;

 private:
  std::intptr_t handle_;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_FILE_SYSTEM_H_

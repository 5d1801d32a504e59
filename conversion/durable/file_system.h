#ifndef PELKONV_CONVERSION_DURABLE_FILE_SYSTEM_H_
#define PELKONV_CONVERSION_DURABLE_FILE_SYSTEM_H_

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "conversion/export/export_source.h"
#include "pelkonv/paths.h"

namespace pelkonv {

// The operating system's file services that a conversion uses. Each
// platform has its own implementation (posix/, win32/); failures throw
// TIoError with the platform's error number.

struct TFileId;
struct TEntry;

// An open file, closed when the object goes. Its failures carry its path.
// An export is read from one (TExportSource).
class TFile final : public TExportSource {
 public:
  // Opens a file for reading, shared with readers only.
  static TFile OpenForReading(const std::filesystem::path& path);
  // The same, but gives nothing, and the platform's error number in error,
  // when the file cannot be opened.
  static std::optional<TFile> TryOpenForReading(
      const std::filesystem::path& path, int& error);

  // Creates a new file for reading and writing in the user's temporary
  // folder, that only its owner may read or write and that no name leads
  // to (at most for the moment it takes to remove its name): it is gone
  // when it is closed or the process ends, however it ends. Its path is
  // the folder's, for messages.
  static TFile CreateTemporary();

  TFile(TFile&& other) noexcept;
  TFile& operator=(TFile&& other) noexcept;
  ~TFile() override;

  std::int64_t Size() override;
  // Reads up to size bytes; gives 0 at the end of the file.
  std::size_t Read(char* data, std::size_t size);
  // Reads up to size bytes from offset, wherever the file stands; gives
  // fewer only at the end of the file.
  std::size_t ReadAt(std::int64_t offset, char* data,
                     std::size_t size) override;
  // Writes all size bytes.
  void Write(const char* data, std::size_t size);
  // Asks the system to start writing the given bytes to the disk; a hint
  // that never fails.
  void StartWriteback(std::int64_t offset, std::int64_t length);
  // Waits until everything written is on the disk.
  void Sync();
  void Close();

  const std::filesystem::path& Path() const { return path_; }

  // Throws TIoError: read beyond the end of the file.
  [[noreturn]] void ThrowCut() const override;

 private:
  friend class TFolder;
  friend TFileId IdOf(const TFile& file);
  friend TEntry EntryOf(const TFile& file);

  TFile(std::intptr_t handle, std::filesystem::path path)
      : handle_(handle), path_(std::move(path)) {}

  // Closes handle, ignoring any failure: for a file given up.
  static void Abandon(std::intptr_t handle) noexcept;
  [[noreturn]] void Fail(int error) const;

  static constexpr std::intptr_t kNoFile = -1;
  std::intptr_t handle_;  // the platform's descriptor or handle
  std::filesystem::path path_;
};

// Which file an entry is, whatever its name: the device or volume and the
// file's number on it.
struct TFileId {
  std::uint64_t Device = 0;
  std::uint64_t Number = 0;
  bool operator==(const TFileId&) const = default;
};

// What stands under a name, the name itself looked at (a link is not
// followed).
struct TEntry {
  enum TKind {
    ekFile,    // a regular file
    ekFolder,
    ekLink,    // a symbolic link, or on Windows any reparse point
    ekOther,   // a FIFO, a device, a socket
  };
  TKind Kind = ekOther;
  bool Mine = false;       // owned by the user running the conversion
  bool OwnerOnly = false;  // no one but its owner may read or write it
  std::uint64_t Links = 1;  // its names (hard links) in the file system
  TFileId Id;
};

// What PlaceFile did, so that PutBack can undo it.
enum TPlaced {
  plNoEarlier,    // there was no earlier target
  plEarlierKept,  // the earlier target stands at the backup name
};

// A folder that a conversion writes its outputs into, open for as long as
// the run lasts. Every name given to its functions is a plain file name of
// an entry in it (no folder, no separator), and every step is taken in the
// folder that was opened: one renamed meanwhile, or replaced by a link to
// another, redirects nothing.
class TFolder {
 public:
  // Opens the folder at path (the current folder when path is empty);
  // throws TIoError.
  explicit TFolder(const std::filesystem::path& path);
  ~TFolder();
  TFolder(const TFolder&) = delete;
  TFolder& operator=(const TFolder&) = delete;

  // The folder's path as given, and an entry's, for messages.
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path PathOf(const std::string& name) const;

  // What stands under name; nothing when no entry does, or it cannot be
  // looked at.
  std::optional<TEntry> Look(const std::string& name) const noexcept;
  // The identity of the file under name, a link followed; nothing when
  // there is none.
  std::optional<TFileId> LinkedId(const std::string& name) const noexcept;
  // The names of the entries, as bytes; none when they cannot be read.
  std::vector<std::string> Entries() const;

  // Opens the export name for reading, once for the whole run: without
  // following a link, waiting or taking a terminal, and only when it is a
  // regular file (not a FIFO, a device or a folder). Nothing when no
  // regular file stands under name; throws TIoError for other failures.
  std::optional<TFile> OpenExport(const std::string& name) const;

  // Creates a new file for writing that only its owner may read or write;
  // nothing when a file or link of that name exists already.
  std::optional<TFile> CreateNew(const std::string& name) const;
  // Creates a new owner-only file for reading and writing that this process
  // holds until it closes it: OpenIfAbandoned of it fails meanwhile in any
  // process. Nothing when a file of that name exists already, or was taken
  // away while being created.
  std::optional<TFile> CreateHeld(const std::string& name) const;
  // Why OpenIfAbandoned gave nothing.
  enum TNotOpened {
    noGone,     // no file stands under the name, or it went meanwhile
    noHeld,     // a process holds it
    noForeign,  // it is no file of this program's own
  };
  // Opens a file for reading and writing that is one of this program's own
  // (a regular file of the user's with one link, owner-only where ownerOnly
  // says so) and that no process holds, and holds it; nothing when it is
  // held, gone or not such a file, and why in why. It is judged by what
  // the open file is, never by a look at its name. Never waits, whatever
  // stands under the name.
  std::optional<TFile> OpenIfAbandoned(const std::string& name, bool ownerOnly,
                                       TNotOpened* why = nullptr) const;

  // Puts the file at temporary in target's place, keeping an earlier target
  // at backup (a name no file has). Where the file system has hard links
  // the target is replaced in one step; elsewhere (FAT, exFAT) the earlier
  // target is renamed to backup first, and put back if the second step
  // fails. A target that is a folder is not replaced. Throws TIoError.
  TPlaced Place(const std::string& temporary, const std::string& target,
                const std::string& backup) const;
  // Undoes Place: the placed file goes back to temporary, and an earlier
  // target back to target. Gives false when a step failed; it is the way
  // back from a failure, so it throws nothing.
  bool PutBack(const std::string& temporary, const std::string& target,
               const std::string& backup, TPlaced placed) const noexcept;
  // Renames from to to, replacing a file at to; false when that failed.
  bool Rename(const std::string& from, const std::string& to) const noexcept;
  // Removes a file; true when it is gone (or was never there).
  bool Remove(const std::string& name) const noexcept;
  // Flushes the folder's entries to the disk where the platform can; never
  // fails, as the files already stand in their places.
  void Sync() const noexcept;

  // Gives a finished output, open at file, the permissions it should have
  // at target: those of an earlier file of the user's there with no other
  // link (its mode, its group where the user may give it, its ACLs and
  // extended attributes); else a new file's, no more open than the export
  // (source) in any bit nor than the umask allows, and in a group that may
  // read the export (else no group rights). Where a permission cannot be
  // given, the file stays more private, never less; so this never fails.
  void SetOutputPermissions(TFile& file, const std::string& target,
                            const TFile& source) const noexcept;

 private:
  friend std::unique_ptr<TFolder> OpenStateFolder();

  TFolder(std::intptr_t handle, std::filesystem::path path)
      : handle_(handle), path_(path), full_(std::move(path)) {}

  std::intptr_t handle_;  // the platform's descriptor or handle
  std::filesystem::path path_;
  std::filesystem::path full_;  // the full path, where steps take paths
};

// The user's private state folder, where the user's runs keep their
// records (run_record.h): $XDG_STATE_HOME/pelkonv, else
// ~/.local/state/pelkonv (on Windows %LOCALAPPDATA%\Pelkonv), made
// owner-only when missing. Nothing when it cannot be had, or is not a
// folder of the user's that no one else may enter (a link, another's,
// open to others): it is judged once open, never by its name.
std::unique_ptr<TFolder> OpenStateFolder();

// The identity of an open file; throws TIoError.
TFileId IdOf(const TFile& file);
// What an open file is; a default TEntry when it cannot be looked at.
TEntry EntryOf(const TFile& file);

// The name of the current user, as the lock's file name carries it.
std::string UserTag();

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_FILE_SYSTEM_H_

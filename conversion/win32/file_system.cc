/*
 * Does the program's file work through Win32 handles, which TFile keeps as integers. Output is
 * written to a new file, and PlaceFile then moves a temporary file to its target and reports in a
 * TPlacement how it did so. PutBack needs that same TPlacement to undo the step. Most failures are
 * passed on with the system's error number, but the clean-up calls ignore theirs.
 */
#include "conversion/file_system.h"

#include <windows.h>

#include <algorithm>

#include "conversion/io_error.h"
#include "conversion/temporary_name.h"

namespace pelkonv {

namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

int LastError() { return static_cast<int>(::GetLastError()); }

// Reads and writes go in pieces a DWORD can count.
constexpr std::size_t kPiece = 1 << 30;

}  // namespace

// Going through u8string makes the bytes count as UTF-8; from a plain string Windows would read
// them in the active code page.
std::filesystem::path PathFromBytes(const std::string& bytes) {
  return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

std::string BytesFromPath(const std::filesystem::path& path) {
  const std::u8string bytes = path.u8string();
  return std::string(bytes.begin(), bytes.end());
}

std::optional<TFile> TFile::TryOpenForReading(const std::filesystem::path& path,
                                              int& error) {
  // Others may read the file meanwhile, but opening it to write or delete fails while this handle
  // is open.
  const HANDLE handle = ::CreateFileW(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = static_cast<int>(::GetLastError());
    return std::nullopt;
  }
  return TFile(reinterpret_cast<std::intptr_t>(handle), path);
}

std::optional<TFile> TFile::CreateNew(const std::filesystem::path& path) {
  // CREATE_NEW checks for the name and takes it in one step, so two runs cannot both get it. Only
  // a taken name gives nullopt; other failures throw.
  const HANDLE handle =
      ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                    FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS) {
      return std::nullopt;
    }
    ThrowIoError(static_cast<int>(error), path);
  }
  return TFile(reinterpret_cast<std::intptr_t>(handle), path);
}

void TFile::Abandon(std::intptr_t handle) noexcept {
  ::CloseHandle(Handle(handle));
}

std::int64_t TFile::Size() {
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(Handle(handle_), &size)) Fail(LastError());
  return size.QuadPart;
}

// One call gives at most kPiece bytes and may give fewer than asked, so a caller wanting more must
// call again; 0 for a non-zero size means the end of the file.
std::size_t TFile::Read(char* data, std::size_t size) {
  DWORD read = 0;
  if (!::ReadFile(Handle(handle_), data,
                  static_cast<DWORD>(std::min(size, kPiece)), &read, nullptr)) {
    Fail(LastError());
  }
  return read;
}

void TFile::Write(const char* data, std::size_t size) {
  // Goes on from what was really written: 2.5 GiB takes at least three rounds.
  while (size > 0) {
    DWORD written = 0;
    if (!::WriteFile(Handle(handle_), data,
                     static_cast<DWORD>(std::min(size, kPiece)), &written,
                     nullptr)) {
      Fail(LastError());
    }
    data += written;
    size -= written;
  }
}

void TFile::StartWriteback(std::int64_t, std::int64_t) {}

void TFile::Sync() {
  if (!::FlushFileBuffers(Handle(handle_))) Fail(LastError());
}

void TFile::Close() {
  const HANDLE handle = Handle(handle_);
  // Cleared before the close, so that a failed close does not leave the old handle in the object.
  handle_ = kNoFile;
  if (!::CloseHandle(handle)) Fail(LastError());
}

TPlacement PlaceFile(const std::filesystem::path& temporary,
                     const std::filesystem::path& target) {
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    // Without a replace flag the move fails if the target exists after all, rather than
    // overwriting it.
    if (!::MoveFileExW(temporary.c_str(), target.c_str(), 0)) {
      ThrowIoError(LastError(), target);
    }
    return {TPlacement::pkCreated, {}};
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    // No system call has failed here, so the error number is chosen by hand.
    ThrowIoError(ERROR_ACCESS_DENIED, target);
  }
  // The earlier target is kept under a name of its own until the whole
  // conversion stands.
  const std::filesystem::path earlier =
      target.parent_path() / RandomTemporaryName();
  // Renames the target to earlier and the temporary to target. All three must be on one volume,
  // hence a backup name in the target's own folder.
  if (!::ReplaceFileW(target.c_str(), temporary.c_str(), earlier.c_str(), 0,
                      nullptr, nullptr)) {
    ThrowIoError(LastError(), target);
  }
  return {TPlacement::pkKept, earlier};
}

void PutBack(const std::filesystem::path& temporary,
             const std::filesystem::path& target, const TPlacement& placement) {
  // Results are ignored: undoing is a best effort. A kept file goes back over the new one; a
  // created one returns to its temporary name, leaving no target.
  switch (placement.Kind) {
    case TPlacement::pkKept:
      ::MoveFileExW(placement.Earlier.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING);
      break;
    case TPlacement::pkCreated:
      ::MoveFileExW(target.c_str(), temporary.c_str(), 0);
      break;
    case TPlacement::pkLost:
      break;
  }
}

// A folder's entries cannot be flushed on their own here; the system keeps
// its metadata journaled.
void SyncFolder(const std::filesystem::path&) {}

void RemoveFile(const std::filesystem::path& path) {
  ::DeleteFileW(path.c_str());
}

}  // namespace pelkonv

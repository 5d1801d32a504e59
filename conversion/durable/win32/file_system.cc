#include "conversion/durable/file_system.h"

#include <windows.h>

#include <algorithm>
#include <utility>

#include "conversion/durable/io_error.h"

namespace pelkonv {

namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

int LastError() { return static_cast<int>(::GetLastError()); }

// Creates a file that must be new, opened without sharing;
// INVALID_HANDLE_VALUE when a file of that name exists. Throws TIoError.
HANDLE CreateNewFile(const std::filesystem::path& path, DWORD access,
                     DWORD attributes) {
  const HANDLE handle = ::CreateFileW(path.c_str(), access, 0, nullptr,
                                      CREATE_NEW, attributes, nullptr);
  if (handle != INVALID_HANDLE_VALUE) return handle;
  const DWORD error = ::GetLastError();
  if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
    ThrowIoError(static_cast<int>(error), path);
  }
  return INVALID_HANDLE_VALUE;
}

// Reads and writes go in pieces a DWORD can count.
constexpr std::size_t kPiece = 1 << 30;
// How long a conversion waits before it asks again for a folder's lock.
constexpr DWORD kLockWaitMilliseconds = 20;

}  // namespace

std::filesystem::path PathFromBytes(const std::string& bytes) {
  return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

std::string BytesFromPath(const std::filesystem::path& path) {
  const std::u8string bytes = path.u8string();
  return std::string(bytes.begin(), bytes.end());
}

std::optional<TFile> TFile::TryOpenForReading(const std::filesystem::path& path,
                                              int& error) {
  std::filesystem::path owned = path;
  const HANDLE handle = ::CreateFileW(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = static_cast<int>(::GetLastError());
    return std::nullopt;
  }
  return TFile(reinterpret_cast<std::intptr_t>(handle), std::move(owned));
}

// A file opened without sharing is held: no other process can open it.
std::optional<TFile> TFile::CreateHeld(const std::filesystem::path& path) {
  std::filesystem::path owned = path;
  const HANDLE handle = CreateNewFile(path, GENERIC_READ | GENERIC_WRITE,
                                     FILE_ATTRIBUTE_HIDDEN);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  return TFile(reinterpret_cast<std::intptr_t>(handle), std::move(owned));
}

std::optional<TFile> TFile::OpenIfAbandoned(const std::filesystem::path& path) {
  std::filesystem::path owned = path;
  const HANDLE handle = ::CreateFileW(
      path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  return TFile(reinterpret_cast<std::intptr_t>(handle), std::move(owned));
}

std::optional<TFile> TFile::CreateNew(const std::filesystem::path& path) {
  std::filesystem::path owned = path;
  const HANDLE handle =
      CreateNewFile(path, GENERIC_WRITE, FILE_ATTRIBUTE_NORMAL);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  return TFile(reinterpret_cast<std::intptr_t>(handle), std::move(owned));
}

void TFile::Abandon(std::intptr_t handle) noexcept {
  ::CloseHandle(Handle(handle));
}

std::int64_t TFile::Size() {
  LARGE_INTEGER size;
  if (!::GetFileSizeEx(Handle(handle_), &size)) Fail(LastError());
  return size.QuadPart;
}

std::size_t TFile::Read(char* data, std::size_t size) {
  DWORD read = 0;
  if (!::ReadFile(Handle(handle_), data,
                  static_cast<DWORD>(std::min(size, kPiece)), &read, nullptr)) {
    Fail(LastError());
  }
  return read;
}

void TFile::Write(const char* data, std::size_t size) {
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
  handle_ = kNoFile;
  if (!::CloseHandle(handle)) Fail(LastError());
}

// ReplaceFileW keeps the earlier target at backup and puts the new file in
// its place. Where it cannot (some file systems and shares), two moves do
// the same, the earlier target going back if the second fails.
TPlaced PlaceFile(const std::filesystem::path& temporary,
                  const std::filesystem::path& target,
                  const std::filesystem::path& backup) {
  const DWORD attributes = ::GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (!::MoveFileExW(temporary.c_str(), target.c_str(), 0)) {
      ThrowIoError(LastError(), target);
    }
    return plNoEarlier;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
    ThrowIoError(ERROR_ACCESS_DENIED, target);
  }
  if (::ReplaceFileW(target.c_str(), temporary.c_str(), backup.c_str(), 0,
                     nullptr, nullptr)) {
    return plEarlierKept;
  }
  const int error = LastError();
  // This one leaves the earlier target at backup already.
  if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 &&
      !::MoveFileExW(target.c_str(), backup.c_str(), 0)) {
    ThrowIoError(error, target);
  }
  if (!::MoveFileExW(temporary.c_str(), target.c_str(), 0)) {
    const int moveError = LastError();
    ::MoveFileExW(backup.c_str(), target.c_str(), 0);
    ThrowIoError(moveError, target);
  }
  return plEarlierKept;
}

bool PutBack(const std::filesystem::path& temporary,
             const std::filesystem::path& target,
             const std::filesystem::path& backup, TPlaced placed) noexcept {
  if (!::MoveFileExW(target.c_str(), temporary.c_str(), 0)) return false;
  return placed == plNoEarlier || RenameFile(backup, target);
}

bool RenameFile(const std::filesystem::path& from,
                const std::filesystem::path& to) noexcept {
  return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) !=
         0;
}

// The run's own files only: an earlier output kept as a backup may be
// read-only, which DeleteFileW refuses.
bool RemoveFile(const std::filesystem::path& path) noexcept {
  if (::DeleteFileW(path.c_str())) return true;
  const DWORD error = ::GetLastError();
  if (error == ERROR_FILE_NOT_FOUND) return true;
  return error == ERROR_ACCESS_DENIED &&
         ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL) &&
         ::DeleteFileW(path.c_str());
}

std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW entry;
  const HANDLE search =
      ::FindFirstFileW((folder / L"*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return names;
  try {
    do {
      names.push_back(BytesFromPath(std::filesystem::path(entry.cFileName)));
    } while (::FindNextFileW(search, &entry));
  } catch (...) {
    ::FindClose(search);
    throw;
  }
  ::FindClose(search);
  return names;
}

bool PathExists(const std::filesystem::path& path) noexcept {
  if (::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES) {
    return true;
  }
  const DWORD error = ::GetLastError();
  return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND;
}

// A folder's entries cannot be flushed on their own here; the system keeps
// its metadata journaled.
void SyncFolder(const std::filesystem::path&) noexcept {}

// The lock is a hidden file that only one process can have open; it goes
// when its holder closes it or ends.
TFolderLock::TFolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / L".pelkonv.lock";
  for (;;) {
    const HANDLE handle = ::CreateFileW(
        path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
        FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      handle_ = reinterpret_cast<std::intptr_t>(handle);
      return;
    }
    const int error = LastError();
    if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) {
      ThrowIoError(error, path);
    }
    ::Sleep(kLockWaitMilliseconds);
  }
}

TFolderLock::~TFolderLock() { ::CloseHandle(Handle(handle_)); }

}  // namespace pelkonv

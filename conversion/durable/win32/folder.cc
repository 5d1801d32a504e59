// TFolder on Windows. The folder is held open without sharing its
// deletion, so that it can be neither renamed nor removed while a run
// lasts; every step then takes the full path of an entry in it. Hidden
// names are opened without following a reparse point (a link, a
// junction), and looked at before anything is done with them.

#include <windows.h>

#include <utility>

#include "conversion/durable/file_system.h"
#include "conversion/durable/io_error.h"
#include "conversion/durable/win32/system_calls.h"
#include "conversion/durable/win32/user.h"

namespace pelkonv {

using win32::gSystemCalls;
using win32::Handle;
using win32::LastError;

namespace {

constexpr DWORD kShareAll =
    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// What an open entry is.
TEntry EntryOf(HANDLE handle) {
  TEntry entry;
  BY_HANDLE_FILE_INFORMATION information;
  if (!gSystemCalls.GetFileInformationByHandle(handle, &information)) {
    return entry;
  }
  const DWORD attributes = information.dwFileAttributes;
  entry.Kind = attributes & FILE_ATTRIBUTE_REPARSE_POINT ? TEntry::ekLink
               : attributes & FILE_ATTRIBUTE_DIRECTORY   ? TEntry::ekFolder
                                                         : TEntry::ekFile;
  entry.Mine = win32::IsUsers(handle);
  entry.Links = information.nNumberOfLinks;
  // Files here take their folder's permissions: no mode to look at.
  entry.OwnerOnly = true;
  entry.Id = {information.dwVolumeSerialNumber,
              (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) |
                  information.nFileIndexLow};
  return entry;
}

// Creates a file that must be new, opened without sharing, with security
// (or the folder's permissions); INVALID_HANDLE_VALUE when a file of that
// name exists. Throws TIoError.
HANDLE CreateNewFile(const std::filesystem::path& path, DWORD access,
                     DWORD attributes,
                     SECURITY_ATTRIBUTES* security = nullptr) {
  const HANDLE handle = gSystemCalls.CreateFile(
      path.c_str(), access, 0, security, CREATE_NEW, attributes, nullptr);
  if (handle != INVALID_HANDLE_VALUE) return handle;
  const DWORD error = ::GetLastError();
  if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
    ThrowIoError(static_cast<int>(error), path);
  }
  return INVALID_HANDLE_VALUE;
}

}  // namespace

TFolder::TFolder(const std::filesystem::path& path)
    : path_(path), full_(std::filesystem::absolute(path.empty() ? "." : path)) {
  const HANDLE handle = gSystemCalls.CreateFile(
      full_.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE,
      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) ThrowIoError(LastError(), path_);
  handle_ = reinterpret_cast<std::intptr_t>(handle);
}

TFolder::~TFolder() { gSystemCalls.CloseHandle(Handle(handle_)); }

std::filesystem::path TFolder::PathOf(const std::string& name) const {
  return path_ / PathFromBytes(name);
}

// Opening for the attributes and the owner alone shares with any holder,
// a run holding its journal among them.
std::optional<TEntry> TFolder::Look(const std::string& name) const noexcept {
  try {
    const std::filesystem::path path = full_ / PathFromBytes(name);
    const HANDLE handle = gSystemCalls.CreateFile(
        path.c_str(), FILE_READ_ATTRIBUTES | READ_CONTROL, kShareAll, nullptr,
        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
        nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = ::GetLastError();
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
        return std::nullopt;
      }
      return TEntry{};  // there, but not to be looked at
    }
    const TEntry entry = EntryOf(handle);
    gSystemCalls.CloseHandle(handle);
    return entry;
  } catch (...) {
    return TEntry{};
  }
}

std::optional<TFileId> TFolder::LinkedId(
    const std::string& name) const noexcept {
  try {
    const std::filesystem::path path = full_ / PathFromBytes(name);
    const HANDLE handle = gSystemCalls.CreateFile(
        path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    const TEntry entry = EntryOf(handle);
    gSystemCalls.CloseHandle(handle);
    return entry.Id;
  } catch (...) {
    return std::nullopt;
  }
}

std::vector<std::string> TFolder::Entries() const {
  std::vector<std::string> names;
  WIN32_FIND_DATAW entry;
  const HANDLE search =
      gSystemCalls.FindFirstFile((full_ / L"*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return names;
  try {
    do {
      names.push_back(BytesFromPath(std::filesystem::path(entry.cFileName)));
    } while (gSystemCalls.FindNextFile(search, &entry));
  } catch (...) {
    ::FindClose(search);
    throw;
  }
  ::FindClose(search);
  return names;
}

// One handle, opened without following a reparse point and shared with
// readers only, so that no one writes the export while it is read.
std::optional<TFile> TFolder::OpenExport(const std::string& name) const {
  std::filesystem::path path = PathOf(name);
  const HANDLE handle = gSystemCalls.CreateFile(
      (full_ / PathFromBytes(name)).c_str(), GENERIC_READ, FILE_SHARE_READ,
      nullptr, OPEN_EXISTING,
      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN |
          FILE_FLAG_OPEN_REPARSE_POINT,
      nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
      return std::nullopt;
    }
    ThrowIoError(static_cast<int>(error), path);
  }
  TFile file(reinterpret_cast<std::intptr_t>(handle), std::move(path));
  if (EntryOf(handle).Kind != TEntry::ekFile ||
      ::GetFileType(handle) != FILE_TYPE_DISK) {
    return std::nullopt;
  }
  return file;
}

TEntry EntryOf(const TFile& file) { return EntryOf(Handle(file.handle_)); }

std::optional<TFile> TFolder::CreateNew(const std::string& name) const {
  std::filesystem::path path = PathOf(name);
  const HANDLE handle = CreateNewFile(full_ / PathFromBytes(name),
                                      GENERIC_WRITE, FILE_ATTRIBUTE_NORMAL);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  return TFile(reinterpret_cast<std::intptr_t>(handle), std::move(path));
}

// A file opened without sharing is held: no other process can open it.
// Only its user may open it at all (a journal, the lock).
std::optional<TFile> TFolder::CreateHeld(const std::string& name) const {
  std::filesystem::path path = PathOf(name);
  win32::TOwnerOnly ownerOnly;
  const HANDLE handle =
      CreateNewFile(full_ / PathFromBytes(name), GENERIC_READ | GENERIC_WRITE,
                    FILE_ATTRIBUTE_HIDDEN, ownerOnly.Attributes());
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  return TFile(reinterpret_cast<std::intptr_t>(handle), std::move(path));
}

std::optional<TFile> TFolder::OpenIfAbandoned(const std::string& name,
                                              bool /*ownerOnly*/,
                                              TNotOpened* why) const {
  TNotOpened ignored;
  TNotOpened& reason = why ? *why : ignored;
  std::filesystem::path path = PathOf(name);
  const HANDLE handle = gSystemCalls.CreateFile(
      (full_ / PathFromBytes(name)).c_str(),
      GENERIC_READ | GENERIC_WRITE | READ_CONTROL, 0, nullptr, OPEN_EXISTING,
      FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    reason = error == ERROR_SHARING_VIOLATION ? noHeld
             : error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND
                 ? noGone
                 : noForeign;
    return std::nullopt;
  }
  TFile file(reinterpret_cast<std::intptr_t>(handle), std::move(path));
  const TEntry entry = EntryOf(handle);
  if (entry.Kind != TEntry::ekFile || !entry.Mine || entry.Links != 1) {
    reason = noForeign;
    return std::nullopt;
  }
  return file;
}

// ReplaceFileW keeps the earlier target at backup and puts the new file in
// its place. Where it cannot (some file systems and shares), two moves do
// the same, the earlier target going back if the second fails.
TPlaced TFolder::Place(const std::string& temporary, const std::string& target,
                       const std::string& backup) const {
  const std::filesystem::path from = full_ / PathFromBytes(temporary);
  const std::filesystem::path to = full_ / PathFromBytes(target);
  const std::filesystem::path aside = full_ / PathFromBytes(backup);
  const std::optional<TEntry> earlier = Look(target);
  if (!earlier) {
    if (!gSystemCalls.MoveFile(from.c_str(), to.c_str(), 0)) {
      ThrowIoError(LastError(), PathOf(target));
    }
    return plNoEarlier;
  }
  if (earlier->Kind == TEntry::ekFolder) {
    ThrowIoError(ERROR_ACCESS_DENIED, PathOf(target));
  }
  if (gSystemCalls.ReplaceFile(to.c_str(), from.c_str(), aside.c_str(), 0,
                               nullptr, nullptr)) {
    return plEarlierKept;
  }
  const int error = LastError();
  // This one leaves the earlier target at backup already.
  if (error != ERROR_UNABLE_TO_MOVE_REPLACEMENT_2 &&
      !gSystemCalls.MoveFile(to.c_str(), aside.c_str(), 0)) {
    ThrowIoError(error, PathOf(target));
  }
  if (!gSystemCalls.MoveFile(from.c_str(), to.c_str(), 0)) {
    const int moveError = LastError();
    gSystemCalls.MoveFile(aside.c_str(), to.c_str(), 0);
    ThrowIoError(moveError, PathOf(target));
  }
  return plEarlierKept;
}

bool TFolder::Rename(const std::string& from,
                     const std::string& to) const noexcept {
  try {
    return gSystemCalls.MoveFile((full_ / PathFromBytes(from)).c_str(),
                                 (full_ / PathFromBytes(to)).c_str(),
                                 MOVEFILE_REPLACE_EXISTING) != 0;
  } catch (...) {
    return false;
  }
}

// The run's own files only: an earlier output kept as a backup may be
// read-only, which DeleteFileW refuses.
bool TFolder::Remove(const std::string& name) const noexcept {
  try {
    const std::filesystem::path path = full_ / PathFromBytes(name);
    if (gSystemCalls.DeleteFile(path.c_str())) return true;
    const DWORD error = ::GetLastError();
    if (error == ERROR_FILE_NOT_FOUND) return true;
    return error == ERROR_ACCESS_DENIED &&
           gSystemCalls.SetFileAttributes(path.c_str(),
                                          FILE_ATTRIBUTE_NORMAL) &&
           gSystemCalls.DeleteFile(path.c_str());
  } catch (...) {
    return false;
  }
}

// A folder's entries cannot be flushed on their own here; the system keeps
// its metadata journaled.
void TFolder::Sync() const noexcept {}

// ReplaceFileW gives the new file the replaced one's permissions, streams
// and attributes; a new file takes its folder's, as every file made there
// does.
void TFolder::SetOutputPermissions(TFile&, const std::string&,
                                   const TFile&) const noexcept {}

}  // namespace pelkonv

// The user's private state folder on Windows.

#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "conversion/durable/file_system.h"
#include "conversion/durable/win32/system_calls.h"
#include "conversion/durable/win32/user.h"

namespace pelkonv {

using win32::gSystemCalls;

// Made with access for the user alone; judged once open, without following
// a reparse point: a folder of the user's.
std::unique_ptr<TFolder> OpenStateFolder() {
  const wchar_t* const local = ::_wgetenv(L"LOCALAPPDATA");
  if (local == nullptr || local[0] == L'\0') return nullptr;
  const std::filesystem::path folder =
      std::filesystem::path(local) / L"Pelkonv";
  win32::TOwnerOnly security;
  ::CreateDirectoryW(folder.c_str(), security.Attributes());
  const HANDLE handle = gSystemCalls.CreateFile(
      folder.c_str(), FILE_LIST_DIRECTORY | READ_CONTROL,
      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return nullptr;
  BY_HANDLE_FILE_INFORMATION information;
  if (!gSystemCalls.GetFileInformationByHandle(handle, &information) ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ||
      (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
      !win32::IsUsers(handle)) {
    gSystemCalls.CloseHandle(handle);
    return nullptr;
  }
  return std::unique_ptr<TFolder>(
      new TFolder(reinterpret_cast<std::intptr_t>(handle), folder));
}

}  // namespace pelkonv

// The files of a run that no name leads to, on Windows.

#include <windows.h>

#include <atomic>
#include <string>
#include <utility>

#include "conversion/durable/file_system.h"
#include "conversion/durable/io_error.h"
#include "conversion/durable/win32/system_calls.h"

namespace pelkonv {

using win32::gSystemCalls;
using win32::LastError;

namespace {

std::filesystem::path TemporaryFolder() {
  wchar_t folder[MAX_PATH + 2];
  const DWORD size = ::GetTempPathW(MAX_PATH + 2, folder);
  if (size == 0 || size > MAX_PATH + 1) ThrowIoError(LastError(), {});
  // Without the separator the system ends it with, for messages, unless
  // it is a drive's root ("C:\").
  std::wstring path(folder, size);
  if (path.size() > 3 && path.back() == L'\\') path.pop_back();
  return std::filesystem::path(path);
}

}  // namespace

// The user's temporary folder is the user's own; a file made there with
// FILE_FLAG_DELETE_ON_CLOSE goes when its last handle is closed, which the
// system does however the process ends. No other handle may open it.
TFile TFile::CreateTemporary() {
  static std::atomic<unsigned> made{0};
  std::filesystem::path folder = TemporaryFolder();
  for (int attempt = 0;; ++attempt) {
    const std::wstring name =
        L"pelkonv-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
        std::to_wstring(::GetTickCount()) + L"-" + std::to_wstring(made++) +
        L".tmp";
    const HANDLE handle = gSystemCalls.CreateFile(
        (folder / name).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
        CREATE_NEW,
        FILE_ATTRIBUTE_TEMPORARY | FILE_ATTRIBUTE_HIDDEN |
            FILE_FLAG_DELETE_ON_CLOSE,
        nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      return TFile(reinterpret_cast<std::intptr_t>(handle), std::move(folder));
    }
    const int error = LastError();
    if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) ||
        attempt >= 100) {
      ThrowIoError(error, folder);
    }
  }
}

}  // namespace pelkonv

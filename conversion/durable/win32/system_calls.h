#ifndef PELKONV_CONVERSION_DURABLE_WIN32_SYSTEM_CALLS_H_
#define PELKONV_CONVERSION_DURABLE_WIN32_SYSTEM_CALLS_H_

#include <windows.h>

#include <cstdint>

namespace pelkonv::win32 {

// The system's file calls that the file services make, each through this
// table, so that a test can put a call of its own in a call's place (to
// fail it, or to do half of it) and reach every way through the services,
// the fallbacks of a failed ReplaceFileW among them.
struct TSystemCalls {
  decltype(&::CreateFileW) CreateFile;
  decltype(&::ReadFile) ReadFile;
  decltype(&::WriteFile) WriteFile;
  decltype(&::FlushFileBuffers) FlushFileBuffers;
  decltype(&::CloseHandle) CloseHandle;
  decltype(&::GetFileInformationByHandle) GetFileInformationByHandle;
  decltype(&::ReplaceFileW) ReplaceFile;
  decltype(&::MoveFileExW) MoveFile;
  decltype(&::DeleteFileW) DeleteFile;
  decltype(&::SetFileAttributesW) SetFileAttributes;
  decltype(&::FindFirstFileW) FindFirstFile;
  decltype(&::FindNextFileW) FindNextFile;
};

// The handle that a file's or folder's handle value holds.
inline HANDLE Handle(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// The calling thread's last error, as the error texts take it.
inline int LastError() { return static_cast<int>(::GetLastError()); }

// The calls in force; the system's own unless a test has changed them.
extern TSystemCalls gSystemCalls;
// The system's own calls.
extern const TSystemCalls kSystemCalls;

}  // namespace pelkonv::win32

#endif  // PELKONV_CONVERSION_DURABLE_WIN32_SYSTEM_CALLS_H_

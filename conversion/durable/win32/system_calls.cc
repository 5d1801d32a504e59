/*
 * Keeps two tables of system calls: a constant one, and a changeable copy that the file services
 * call through.
 */
#include "conversion/durable/win32/system_calls.h"

namespace pelkonv::win32 {

// The entries are matched by position, so their order must follow the members of TSystemCalls.
const TSystemCalls kSystemCalls = {
    ::CreateFileW,      ::ReadFile,
    ::WriteFile,        ::FlushFileBuffers,
    ::CloseHandle,      ::GetFileInformationByHandle,
    ::ReplaceFileW,     ::MoveFileExW,
    ::DeleteFileW,      ::SetFileAttributesW,
    ::FindFirstFileW,   ::FindNextFileW,
};

// Defined after kSystemCalls, so that it copies a table already filled.
TSystemCalls gSystemCalls = kSystemCalls;

}  // namespace pelkonv::win32

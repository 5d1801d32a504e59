#ifndef PELKONV_CONVERSION_DURABLE_WIN32_USER_H_
#define PELKONV_CONVERSION_DURABLE_WIN32_USER_H_

#include <windows.h>

namespace pelkonv::win32 {

// Whether the open file (opened with READ_CONTROL) belongs to the user
// running the program: its owner is the user, or the owner the user's
// token gives new files (the Administrators group, for an elevated
// administrator).
bool IsUsers(HANDLE file);

}  // namespace pelkonv::win32

#endif  // PELKONV_CONVERSION_DURABLE_WIN32_USER_H_

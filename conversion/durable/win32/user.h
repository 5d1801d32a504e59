#ifndef PELKONV_CONVERSION_DURABLE_WIN32_USER_H_
#define PELKONV_CONVERSION_DURABLE_WIN32_USER_H_

#include <windows.h>

namespace pelkonv::win32 {

// Whether the open file (opened with READ_CONTROL) belongs to the user
// running the program: its owner is the user, or the owner the user's
// token gives new files (the Administrators group, for an elevated
// administrator).
bool IsUsers(HANDLE file);

// Security for a new file that only the user may open: a protected access
// list that grants the user everything and no one else anything. Where it
// cannot be made, the file takes its folder's permissions.
class TOwnerOnly {
 public:
  TOwnerOnly();
  ~TOwnerOnly();
  TOwnerOnly(const TOwnerOnly&) = delete;
  TOwnerOnly& operator=(const TOwnerOnly&) = delete;

  SECURITY_ATTRIBUTES* Attributes() {
    return attributes_.lpSecurityDescriptor != nullptr ? &attributes_
                                                       : nullptr;
  }

 private:
  SECURITY_ATTRIBUTES attributes_{};
};

}  // namespace pelkonv::win32

#endif  // PELKONV_CONVERSION_DURABLE_WIN32_USER_H_

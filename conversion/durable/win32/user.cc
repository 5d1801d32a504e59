// The user on Windows, and whether a file is the user's.

#include <windows.h>
#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <string>
#include <vector>

#include "conversion/durable/file_system.h"
#include "conversion/durable/win32/user.h"
#include "conversion/text/wide_text.h"

namespace pelkonv {

namespace {

// The token's user and the owner it gives new files: the same, but for an
// administrator whose new files belong to the Administrators group.
struct TUserSids {
  // Each holds the bytes of one SID, or stays empty when the token could not be read.
  std::vector<BYTE> User;
  std::vector<BYTE> Owner;
};

// Asks twice: the first call, given no buffer, fails but sets the size that the second one needs.
// Gives an empty vector on failure.
std::vector<BYTE> TokenSid(HANDLE token, TOKEN_INFORMATION_CLASS what) {
  DWORD size = 0;
  ::GetTokenInformation(token, what, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  if (size == 0 || !::GetTokenInformation(token, what, buffer.data(), size,
                                          &size)) {
    return {};
  }
  // The SID lies inside buffer, which goes when the function returns, so its bytes are copied out.
  const PSID sid = what == TokenUser
                       ? reinterpret_cast<TOKEN_USER*>(buffer.data())->User.Sid
                       : reinterpret_cast<TOKEN_OWNER*>(buffer.data())->Owner;
  const DWORD length = ::GetLengthSid(sid);
  const BYTE* const bytes = static_cast<const BYTE*>(sid);
  return std::vector<BYTE>(bytes, bytes + length);
}

const TUserSids& UserSids() {
  // Read once, at the first call, and kept for the life of the process, a failure included.
  static const TUserSids sids = [] {
    TUserSids found;
    HANDLE token = nullptr;
    if (::OpenProcessToken(::GetCurrentProcess(), TOKEN_QUERY, &token)) {
      found.User = TokenSid(token, TokenUser);
      found.Owner = TokenSid(token, TokenOwner);
      ::CloseHandle(token);
    }
    return found;
  }();
  return sids;
}

// Empty bytes match no SID, so a token that could not be read makes no file the user's.
bool Equal(PSID sid, const std::vector<BYTE>& bytes) {
  return !bytes.empty() &&
         ::EqualSid(sid, const_cast<BYTE*>(bytes.data())) != FALSE;
}

}  // namespace

bool win32::IsUsers(HANDLE file) {
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (::GetSecurityInfo(file, SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION,
                        &owner, nullptr, nullptr, nullptr,
                        &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  // owner points into descriptor, so it is compared before the descriptor is freed.
  const bool users = owner != nullptr && (Equal(owner, UserSids().User) ||
                                          Equal(owner, UserSids().Owner));
  ::LocalFree(descriptor);
  return users;
}

// On any failure the descriptor stays null, by which Attributes() knows to give nullptr.
win32::TOwnerOnly::TOwnerOnly() {
  attributes_.nLength = sizeof attributes_;
  // The token's user, not its Owner, which may be a group and would let its other members in.
  const std::vector<BYTE>& sid = UserSids().User;
  LPWSTR text = nullptr;
  if (sid.empty() ||
      !::ConvertSidToStringSidW(const_cast<BYTE*>(sid.data()), &text)) {
    return;
  }
  // For the SID S-1-5-18 this gives "D:P(A;;FA;;;S-1-5-18)": P keeps out entries inherited from
  // the folder, and the one entry allows (A) full file access (FA).
  const std::wstring sddl = L"D:P(A;;FA;;;" + std::wstring(text) + L")";
  ::LocalFree(text);
  ::ConvertStringSecurityDescriptorToSecurityDescriptorW(
      sddl.c_str(), SDDL_REVISION_1, &attributes_.lpSecurityDescriptor,
      nullptr);
}

win32::TOwnerOnly::~TOwnerOnly() {
  if (attributes_.lpSecurityDescriptor != nullptr) {
    ::LocalFree(attributes_.lpSecurityDescriptor);
  }
}

// The user's SID in its text form, such as "S-1-5-18"; where it cannot be had, the fixed "user",
// which is then the same for different users.
std::string UserTag() {
  const std::vector<BYTE>& sid = UserSids().User;
  LPWSTR text = nullptr;
  if (sid.empty() ||
      !::ConvertSidToStringSidW(const_cast<BYTE*>(sid.data()), &text)) {
    return "user";
  }
  const std::string tag = Utf8FromWide(text);
  ::LocalFree(text);
  return tag;
}

}  // namespace pelkonv

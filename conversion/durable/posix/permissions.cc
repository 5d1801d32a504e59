// The permissions of finished outputs on POSIX systems, kept as careful
// tools keep them (sed -i, rsync): a replaced file's mode, group, ACLs and
// extended attributes go to the file that replaces it.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "conversion/durable/file_system.h"
#include "conversion/durable/posix/system_calls.h"

namespace pelkonv {

using posix::CloseFd;
using posix::Fd;
using posix::Retried;

namespace {

constexpr mode_t kPermissionBits = S_IRWXU | S_IRWXG | S_IRWXO;

// The process's umask. It can only be read by setting it, so it is set
// back at once; no other thread of a conversion makes files meanwhile.
mode_t CurrentUmask() {
  const mode_t mask = ::umask(S_IRWXG | S_IRWXO);
  ::umask(mask);
  return mask;
}

// A list of names or a value of an extended attribute, as the calls give
// it: asked for its size first, then read (again, should it grow).
template <class TRead>
std::vector<char> ReadSized(TRead read) {
  std::vector<char> bytes;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const ssize_t size = read(nullptr, 0);
    if (size <= 0) return {};
    bytes.resize(static_cast<std::size_t>(size));
    const ssize_t got = read(bytes.data(), bytes.size());
    if (got >= 0) {
      bytes.resize(static_cast<std::size_t>(got));
      return bytes;
    }
    if (errno != ERANGE) return {};
  }
  return {};
}

// Copies every extended attribute that the user may set, POSIX ACLs among
// them (system.posix_acl_access), from one open file to another.
void CopyExtendedAttributes(int from, int to) {
  const std::vector<char> names = ReadSized(
      [from](char* list, std::size_t size) {
        return ::flistxattr(from, list, size);
      });
  for (std::size_t at = 0; at < names.size();) {
    const std::string name(&names[at]);
    at += name.size() + 1;
    const std::vector<char> value = ReadSized(
        [from, &name](char* data, std::size_t size) {
          return ::fgetxattr(from, name.c_str(), data, size);
        });
    ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0);
  }
}

// Removes the access ACL that a folder's default ACL gave the new file
// (entries for a team, for another user), so that its access is its mode
// alone; false when one is left.
bool RemoveInheritedAcl(int file) {
  return ::fremovexattr(file, "system.posix_acl_access") == 0 ||
         errno == ENODATA || errno == ENOTSUP || errno == EOPNOTSUPP;
}

// Gives file what the earlier file has: group, attributes and ACLs, and
// last the mode, which with an ACL sets its mask. Where the group cannot be
// given, no one of the file's own group gets the earlier group's rights.
bool CopyPermissions(int folder, const std::string& target, int file) {
  const int earlier = Retried([&] {
    return ::openat(folder, target.c_str(),
                    O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  });
  if (earlier < 0) return false;
  // A file with another link may be anyone's link to a file of the
  // user's, its mode chosen for another purpose: not copied from.
  struct stat status;
  const bool own = ::fstat(earlier, &status) == 0 &&
                   S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
                   status.st_nlink == 1;
  if (own) {
    // The earlier file's ACL, or none, never the one the folder gave.
    const bool inherited = !RemoveInheritedAcl(file);
    CopyExtendedAttributes(earlier, file);
    ::fchown(file, static_cast<uid_t>(-1), status.st_gid);
    mode_t mode = status.st_mode & kPermissionBits;
    struct stat made;
    if (::fstat(file, &made) != 0 || made.st_gid != status.st_gid ||
        inherited) {
      mode &= ~S_IRWXG;
    }
    ::fchmod(file, mode);
  }
  CloseFd(earlier);
  return own;
}

}  // namespace

// A new output is no more open than the export in any bit, nor than the
// umask lets a new file be, and has no ACL entries of its own: its access
// is its mode alone (where an inherited ACL stays, its group bits, the
// ACL's mask, give its entries nothing). Its group is the one the system
// gave it (the user's, or a setgid folder's): when that is not the
// export's, it takes the export's where the user may give it, else it gets
// no group rights, so that no one reads it for being in the folder's
// group.
void TFolder::SetOutputPermissions(TFile& file, const std::string& target,
                                   const TFile& source) const noexcept {
  const int fd = Fd(file.handle_);
  if (CopyPermissions(Fd(handle_), target, fd)) return;
  struct stat exported;
  if (::fstat(Fd(source.handle_), &exported) != 0) return;
  mode_t mode = (S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP | S_IROTH | S_IWOTH) &
                ~CurrentUmask() & exported.st_mode;
  if (!RemoveInheritedAcl(fd)) mode &= ~S_IRWXG;
  struct stat made;
  if (::fstat(fd, &made) != 0 ||
      (made.st_gid != exported.st_gid &&
       (::fchown(fd, static_cast<uid_t>(-1), exported.st_gid) != 0 ||
        ::fstat(fd, &made) != 0 || made.st_gid != exported.st_gid))) {
    mode &= ~S_IRWXG;
  }
  ::fchmod(fd, mode);
}

}  // namespace pelkonv

// The user's private state folder on POSIX systems.

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "conversion/durable/file_system.h"
#include "conversion/durable/posix/system_calls.h"

namespace pelkonv {

namespace {

// Where the user's state goes, as the XDG base directories say: an
// absolute $XDG_STATE_HOME, else ~/.local/state. Empty when there is no
// home to speak of.
std::filesystem::path StateHome() {
  const char* const state = std::getenv("XDG_STATE_HOME");
  if (state != nullptr && state[0] == '/') return state;
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] != '/') {
    const passwd* const user = ::getpwuid(::geteuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  if (home == nullptr || home[0] != '/') return {};
  return std::filesystem::path(home) / ".local" / "state";
}

}  // namespace

// Missing folders on the way are made owner-only; those that stand are
// taken as they are, as they are the user's home's. Only the last, which
// holds the records, must be the user's alone.
std::unique_ptr<TFolder> OpenStateFolder() {
  const std::filesystem::path home = StateHome();
  if (home.empty()) return nullptr;
  const std::filesystem::path folder = home / "pelkonv";
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    ::mkdir(made.c_str(), S_IRWXU);
  }
  const int fd = posix::Retried([&] {
    return ::open(folder.c_str(),
                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  });
  if (fd < 0) return nullptr;
  struct stat status;
  if (::fstat(fd, &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != ::geteuid() ||
      (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
    posix::CloseFd(fd);
    return nullptr;
  }
  return std::unique_ptr<TFolder>(new TFolder(fd, folder));
}

}  // namespace pelkonv

/*
 * Starts a program with fork and exec under a prepared environment, limits and user, and collects
 * its output and exit status. The TChild constructor builds the argument and environment arrays,
 * opens two pipes and forks; Become turns the forked copy into the program. Wait reads both pipes
 * to their ends, closes them, reaps the child and sets pid_ to -1, which tells Signal and the
 * destructor that no child is left. Wait uses up the pipes and the pid, so it is meant for one
 * call per object.
 */
#include "tests/faults/child.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <string.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <stdexcept>

#include "tests/support/journal_text.h"
#include "tests/support/pipes.h"

extern char** environ;

namespace {

void CloseIfOpen(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// The test's environment with the child's settings put over it. The
// child keeps the records of its runs in the test's state folder of its
// user, not in a home of the machine's.
std::vector<std::string> ChildEnvironment(
    const std::vector<std::string>& extra, uid_t user) {
  // Keyed by name, so a later setting replaces an earlier one: A=1 from the test and A=2 from
  // extra leave just A=2. The order below lets extra override even XDG_STATE_HOME.
  std::map<std::string, std::string> settings;
  auto add = [&settings](const std::string& setting) {
    const std::size_t equals = setting.find('=');
    settings[setting.substr(0, equals)] = setting;
  };
  for (char** p = environ; *p != nullptr; ++p) add(*p);
  add("XDG_STATE_HOME=" + TestStateHome(user).string());
  for (const std::string& setting : extra) add(setting);
  std::vector<std::string> environment;
  for (const auto& [name, setting] : settings) environment.push_back(setting);
  return environment;
}

// The pointers lead into the strings of words, which must stay alive and unchanged until execve;
// the closing null marks the end of the array for it.
std::vector<char*> Pointers(std::vector<std::string>& words) {
  std::vector<char*> pointers;
  for (std::string& word : words) pointers.push_back(word.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void Become(char* const argv[], char* const envp[],
                         const char* folder, const char* output,
                         const TChildOptions& options, int out, int err) {
  const int in = ::open("/dev/null", O_RDONLY);
  // Opened before chdir and the change of user, so a relative path starts from the test's folder
  // and the test's own rights apply. Without O_CREAT the file must exist, or the child exits with
  // 126.
  if (output[0] != '\0') out = ::open(output, O_WRONLY);
  if (in < 0 || out < 0 || ::dup2(in, STDIN_FILENO) < 0 ||
      ::dup2(out, STDOUT_FILENO) < 0 || ::dup2(err, STDERR_FILENO) < 0 ||
      ::chdir(folder) != 0) {
    ::_exit(126);
  }
  if (options.FileSizeLimit) {
    const rlimit limit{*options.FileSizeLimit, *options.FileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
  }
  if (options.Umask) ::umask(*options.Umask);
  // The user goes last, because after setuid the process may no longer change its groups.
  if (options.User &&
      (::setgroups(0, nullptr) != 0 || ::setgid(*options.User) != 0 ||
       ::setuid(*options.User) != 0)) {
    ::_exit(126);
  }
  // The child gets default signal actions and no blocked signals, whatever
  // the test runner has.
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGXFSZ, SIGPIPE}) {
    ::signal(signal, SIG_DFL);
  }
  ::execve(argv[0], argv, envp);
  ::_exit(127);
}

}  // namespace

bool TChildResult::Exited(int code) const {
  return WIFEXITED(Status) && WEXITSTATUS(Status) == code;
}

bool TChildResult::KilledBy(int signal) const {
  return WIFSIGNALED(Status) && WTERMSIG(Status) == signal;
}

std::string TChildResult::How() const {
  if (TimedOut) return "killed after running past the limit";
  if (WIFEXITED(Status)) return "exit " + std::to_string(WEXITSTATUS(Status));
  if (WIFSIGNALED(Status)) {
    return "signal " + std::to_string(WTERMSIG(Status)) + " (" +
           ::strsignal(WTERMSIG(Status)) + ")";
  }
  return "status " + std::to_string(Status);
}

TChild::TChild(const std::string& program, const std::vector<std::string>& args,
               const TChildOptions& options) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<std::string> environment = ChildEnvironment(
      options.Environment, options.User.value_or(::geteuid()));
  const std::vector<char*> argv = Pointers(words);
  const std::vector<char*> envp = Pointers(environment);
  const std::string folder = options.WorkingFolder.string();
  const std::string output = options.StandardOutput.string();

  int out[2];
  int err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    throw std::runtime_error("pipe2");
  }
  pid_ = ::fork();
  if (pid_ == 0) {
    Become(argv.data(), envp.data(), folder.c_str(), output.c_str(), options,
           out[1], err[1]);
  }
  ::close(out[1]);
  ::close(err[1]);
  // The parent's write ends are closed by now; while one stayed open, Wait would never see that
  // pipe end.
  out_ = out[0];
  err_ = err[0];
  // No destructor runs for an object whose constructor throws, so the read ends are closed here.
  if (pid_ < 0) {
    CloseIfOpen(out_);
    CloseIfOpen(err_);
    throw std::runtime_error("fork");
  }
}

TChild::~TChild() {
  if (pid_ > 0) {
    ::kill(pid_, SIGKILL);
    while (::waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  CloseIfOpen(out_);
  CloseIfOpen(err_);
}

void TChild::Signal(int signal) {
  // After Wait pid_ is -1, and kill with -1 would signal every process the test may reach.
  if (pid_ > 0) ::kill(pid_, signal);
}

TChildResult TChild::Wait(std::chrono::milliseconds limit) {
  using TClock = std::chrono::steady_clock;
  const TClock::time_point deadline = TClock::now() + limit;
  TChildResult result;
  // Both pipes are polled together: reading one to its end first could leave the child blocked on
  // the other once it is full.
  pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
  std::string* const texts[2] = {&result.Out, &result.Err};
  for (int open = 2; open > 0;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - TClock::now());
    if (left.count() <= 0 && !result.TimedOut) {
      result.TimedOut = true;
      ::kill(pid_, SIGKILL);
    }
    // The cast drops part milliseconds, so 2.7 ms left becomes 2 and then 3, and poll does not
    // wake just short of the deadline. After the kill it waits without limit for the pipes to end.
    const int ready = ::poll(
        fds, 2, result.TimedOut ? -1 : static_cast<int>(left.count()) + 1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll");
    }
    open = ReadReadyPipes(fds, texts);
  }
  CloseIfOpen(out_);
  CloseIfOpen(err_);
  while (::waitpid(pid_, &result.Status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid");
  }
  pid_ = -1;
  return result;
}

TChildResult RunChild(const std::string& program,
                      const std::vector<std::string>& args,
                      const TChildOptions& options) {
  TChild child(program, args, options);
  return child.Wait();
}

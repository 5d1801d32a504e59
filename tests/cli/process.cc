/*
 * Starts a program in a child process, gathers its output, then reaps it and returns the text with
 * an exit code. RunProgram prepares argv, the folder and /dev/null before the fork, so that
 * RunChild has only to rewire descriptors and exec. Output then takes one of two routes: two pipes
 * emptied by Drain, or one pseudo-terminal read in RunOnTerminal. Both read to the end before
 * ExitCode waits, because a child blocked on a full pipe would never exit.
 */
#include "tests/cli/process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "tests/support/pipes.h"

namespace {

// The two ends of a pipe, closed when they go.
struct TPipe {
  int Read = -1;
  int Write = -1;
  TPipe() {
    int fds[2];
    // The program does not inherit these descriptors over exec; the copies dup2 makes in RunChild
    // lack the flag and stay open.
    if (::pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe2");
    Read = fds[0];
    Write = fds[1];
  }
  ~TPipe() {
    CloseRead();
    CloseWrite();
  }
  TPipe(const TPipe&) = delete;
  TPipe& operator=(const TPipe&) = delete;
  void CloseRead() {
    if (Read >= 0) ::close(Read);
    // -1 marks the end as closed, so the destructor cannot close a reused number.
    Read = -1;
  }
  void CloseWrite() {
    if (Write >= 0) ::close(Write);
    Write = -1;
  }
};

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void RunChild(char* const argv[], const char* folder,
                           const TProcessSetting& setting, int in, int out,
                           int err) {
  // A failed setup step ends the child with 126 and a failed execv with 127, so the caller sees an
  // exit code, not an exception.
  if (::dup2(in, STDIN_FILENO) < 0 || ::dup2(out, STDOUT_FILENO) < 0 ||
      ::dup2(err, STDERR_FILENO) < 0 || ::chdir(folder) != 0) {
    ::_exit(126);
  }
  if (setting.FileSizeLimit) {
    const rlimit limit{*setting.FileSizeLimit, *setting.FileSizeLimit};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    ::signal(SIGXFSZ, SIG_IGN);  // an ignored signal stays ignored over exec
  }
  ::execv(argv[0], argv);
  ::_exit(127);
}

// Reads both pipes to their ends, as the child fills them in any order.
void Drain(TPipe& out, TPipe& err, TProcessResult& result) {
  // Waiting on both at once avoids a deadlock: the child could fill one pipe while the parent
  // waits on the other.
  pollfd fds[2] = {{out.Read, POLLIN, 0}, {err.Read, POLLIN, 0}};
  std::string* const texts[2] = {&result.Out, &result.Err};
  for (int open = 2; open > 0;) {
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("poll");
    }
    open = ReadReadyPipes(fds, texts);
  }
}

int ExitCode(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("waitpid");
  }
  // A program killed by SIGKILL (9) gives 128 + 9 = 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Runs the program with a pseudo-terminal as standard output and error,
// reading what it shows until it has ended.
TProcessResult RunOnTerminal(char* const argv[], const std::string& folder,
                             const TProcessSetting& setting, int in) {
  // Takes ownership of in and closes it on the failure path too.
  int terminal = -1;
  int program = -1;
  if (::openpty(&terminal, &program, nullptr, nullptr, nullptr) != 0) {
    ::close(in);
    throw std::runtime_error("openpty");
  }
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(terminal);
    RunChild(argv, folder.c_str(), setting, in, program, program);
  }
  ::close(in);
  ::close(program);
  TProcessResult result;
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(terminal, buffer, sizeof buffer);
    if (n > 0) {
      result.Out.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0 || errno != EINTR) {
      break;  // EIO: the program's side is closed
    }
  }
  ::close(terminal);
  // After a failed fork nobody holds the program's side, so the loop above has already ended.
  if (pid < 0) throw std::runtime_error("fork");
  result.ExitCode = ExitCode(pid);
  return result;
}

}  // namespace

TProcessResult RunProgram(const std::string& program,
                          const std::vector<std::string>& args,
                          const TProcessSetting& setting) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers reach into words, which must not change until the exec.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const std::string folder = setting.WorkingFolder.string();

  const int in = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (in < 0) throw std::runtime_error("open /dev/null");
  if (setting.Terminal) return RunOnTerminal(argv.data(), folder, setting, in);
  TPipe out;
  TPipe err;
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(in);
    throw std::runtime_error("fork");
  }
  if (pid == 0) {
    RunChild(argv.data(), folder.c_str(), setting, in, out.Write, err.Write);
  }
  ::close(in);
  // The parent's own write ends must go first, or Drain would never see the end of the pipes.
  out.CloseWrite();
  err.CloseWrite();

  TProcessResult result;
  Drain(out, err, result);
  result.ExitCode = ExitCode(pid);
  return result;
}

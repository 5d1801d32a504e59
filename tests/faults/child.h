#ifndef PELKONV_TESTS_FAULTS_CHILD_H_
#define PELKONV_TESTS_FAULTS_CHILD_H_

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// What a child program runs with besides its arguments.
struct TChildOptions {
  std::filesystem::path WorkingFolder;
  // NAME=value settings added to the test's own environment.
  std::vector<std::string> Environment;
  // The largest file the child may write (RLIMIT_FSIZE). SIGXFSZ keeps its
  // default action, which ends a program that does not ignore it.
  std::optional<rlim_t> FileSizeLimit;
  // A file that takes standard output instead of a pipe (/dev/full, say).
  std::filesystem::path StandardOutput;
  // Another user (and group of the same number) to run as, with no other
  // groups; only root can ask for one.
  std::optional<uid_t> User;
  // The child's umask; the test's when none.
  std::optional<mode_t> Umask;
};

// How a child ended and what it printed.
struct TChildResult {
  int Status = 0;         // as waitpid() gives it
  std::string Out;        // standard output (empty when it went to a file)
  std::string Err;        // standard error
  bool TimedOut = false;  // killed for running past the limit

  bool Exited(int code) const;
  bool KilledBy(int signal) const;
  // "exit 1", "signal 9 (Killed)".
  std::string How() const;
};

// A program started as a child: standard input /dev/null, standard output
// and standard error read through pipes. A child still running when the
// object goes is killed.
class TChild {
 public:
  TChild(const std::string& program, const std::vector<std::string>& args,
         const TChildOptions& options);
  ~TChild();
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;

  void Signal(int signal);
  // Reads both pipes to their ends and waits for the child; kills it when
  // it runs past limit, which no test comes near (a hang is a failure).
  TChildResult Wait(std::chrono::milliseconds limit = kLongestRun);

  static constexpr std::chrono::milliseconds kLongestRun{120'000};

 private:
  pid_t pid_ = -1;
  int out_ = -1;
  int err_ = -1;
};

// Starts a child and waits for it.
TChildResult RunChild(const std::string& program,
                      const std::vector<std::string>& args,
                      const TChildOptions& options);

#endif  // PELKONV_TESTS_FAULTS_CHILD_H_

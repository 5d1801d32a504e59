#ifndef PELKONV_TESTS_CLI_PROCESS_H_
#define PELKONV_TESTS_CLI_PROCESS_H_

#include <sys/resource.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// How a program run ended and what it printed.
struct TProcessResult {
  int ExitCode = -1;  // 128 + the signal's number when a signal ended it
  std::string Out;    // standard output
  std::string Err;    // standard error
};

// What a program runs with besides its arguments.
struct TProcessSetting {
  std::filesystem::path WorkingFolder;
  // The largest file the program may write (RLIMIT_FSIZE), with SIGXFSZ
  // ignored so that a write past it fails with EFBIG; none: no limit.
  std::optional<rlim_t> FileSizeLimit;
  // Standard output and standard error go to one terminal (a
  // pseudo-terminal), whose text comes back in Out.
  bool Terminal = false;
};

// Runs program with args (argv[1] on) and waits for it. Standard input is
// /dev/null; standard output and standard error are pipes, unless the
// setting asks for a terminal.
TProcessResult RunProgram(const std::string& program,
                          const std::vector<std::string>& args,
                          const TProcessSetting& setting);

#endif  // PELKONV_TESTS_CLI_PROCESS_H_

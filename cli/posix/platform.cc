/*
 * Treats each POSIX stream as plain bytes for stdio, so the console calls are stubs, and turns a
 * broken pipe into an ordinary write error.
 */
#include "cli/platform.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>

std::vector<std::string> ProgramArguments(int argc, char* argv[]) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

bool IsTerminal(std::FILE* stream) { return ::isatty(::fileno(stream)) != 0; }

bool IsConsole(std::FILE* /*stream*/) { return false; }

bool WriteConsoleText(std::FILE* /*stream*/, std::string_view /*text*/) {
  errno = ENOTTY;
  return false;
}

void IgnoreClosedPipes() { ::signal(SIGPIPE, SIG_IGN); }

#ifndef PELKONV_CLI_PLATFORM_H_
#define PELKONV_CLI_PLATFORM_H_

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

// What the command line does differently on each platform (posix/, win32/).

// The program's arguments, without its name, as bytes: UTF-8 on Windows,
// whatever the code page of the console.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

// Whether the stream goes to a terminal or a console.
bool IsTerminal(std::FILE* stream);

// Whether the stream goes to a Windows console, which is written UTF-16
// text with WriteConsoleText rather than bytes. Never on POSIX.
bool IsConsole(std::FILE* stream);

// Writes UTF-8 text to the console behind the stream, as UTF-16 and with
// CR LF line ends, without touching its code page. False, with errno set,
// on failure.
bool WriteConsoleText(std::FILE* stream, std::string_view text);

// Makes a write to a pipe whose reader has gone fail with EPIPE rather
// than end the process, so that a run cleans up and says how it ended.
// Nothing to do on Windows.
void IgnoreClosedPipes();

#endif  // PELKONV_CLI_PLATFORM_H_

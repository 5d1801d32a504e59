#ifndef PELKONV_CLI_PLATFORM_H_
#define PELKONV_CLI_PLATFORM_H_

#include <cstdio>
#include <string>
#include <vector>

// What the command line does differently on each platform (posix/, win32/).

// The program's arguments, without its name, as bytes: UTF-8 on Windows,
// whatever the code page of the console.
std::vector<std::string> ProgramArguments(int argc, char* argv[]);

// Makes the console show the program's UTF-8 texts.
void PrepareConsole();

// Whether the stream goes to a terminal.
bool IsTerminal(std::FILE* stream);

#endif  // PELKONV_CLI_PLATFORM_H_

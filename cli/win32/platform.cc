#include "cli/platform.h"

#include <io.h>
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include "conversion/win32/wide_text.h"

std::vector<std::string> ProgramArguments(int, char*[]) {
  int count = 0;
  wchar_t** const arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> result;
  for (int i = 1; i < count; ++i) {
    result.push_back(pelkonv::Utf8FromWide(arguments[i]));
  }
  ::LocalFree(arguments);
  return result;
}

void PrepareConsole() { ::SetConsoleOutputCP(CP_UTF8); }

bool IsTerminal(std::FILE* stream) { return ::_isatty(::_fileno(stream)) != 0; }

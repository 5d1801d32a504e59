#include "cli/platform.h"

#include <io.h>
#include <windows.h>
// windows.h first: shellapi.h needs its types.
#include <shellapi.h>

#include <algorithm>
#include <cerrno>
#include <new>

#include "conversion/text/wide_text.h"

namespace {

// UTF-16 units handed to the console in one call: older consoles fail
// writes much larger than this.
constexpr std::size_t kConsoleChunk = 8192;

HANDLE HandleOf(std::FILE* stream) {
  return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(stream)));
}

// The text in UTF-16 with its line ends as stdio's text mode writes them.
std::wstring ConsoleLines(std::string_view text) {
  const std::wstring wide = pelkonv::WideFromUtf8(std::string(text));
  std::wstring lines;
  lines.reserve(wide.size() + static_cast<std::size_t>(std::count(
                                  wide.begin(), wide.end(), L'\n')));
  for (const wchar_t c : wide) {
    if (c == L'\n') lines += L'\r';
    lines += c;
  }
  return lines;
}

}  // namespace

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

bool IsTerminal(std::FILE* stream) { return IsConsole(stream); }

bool IsConsole(std::FILE* stream) {
  DWORD mode = 0;
  return ::GetConsoleMode(HandleOf(stream), &mode) != 0;
}

bool WriteConsoleText(std::FILE* stream, std::string_view text) {
  const HANDLE console = HandleOf(stream);
  std::wstring lines;
  try {
    lines = ConsoleLines(text);
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
  const wchar_t* next = lines.data();
  std::size_t left = lines.size();
  while (left > 0) {
    std::size_t count = std::min(left, kConsoleChunk);
    // A surrogate pair stays whole.
    if (count < left && IS_HIGH_SURROGATE(next[count - 1])) --count;
    DWORD written = 0;
    if (::WriteConsoleW(console, next, static_cast<DWORD>(count), &written,
                        nullptr) == 0 ||
        written == 0) {
      errno = EIO;
      return false;
    }
    next += written;
    left -= written;
  }
  return true;
}

void IgnoreClosedPipes() {}

/*
 * Sends text either through stdio or, for a console, through its own buffer held_. The constructor
 * settles the route once, and Write and Flush follow it. Only the stdio route passes through
 * Noted, which remembers a broken pipe for Closed().
 */
#include "cli/text_stream.h"

#include <cerrno>
#include <new>

#include "cli/platform.h"

namespace {

// What a stream held until Flush keeps at most.
constexpr std::size_t kHeldBytes = 64 * 1024;

}  // namespace

TTextStream::TTextStream(std::FILE* file)
    : file_(file), terminal_(::IsTerminal(file)), console_(::IsConsole(file)) {}

TTextStream::~TTextStream() { Flush(); }

void TTextStream::HoldUntilFlush() {
  // stdio allows setvbuf only before any other operation on the file, so this must precede the
  // first write.
  if (!console_) std::setvbuf(file_, nullptr, _IOFBF, kHeldBytes);
}

bool TTextStream::Write(std::string_view text) {
  if (!console_) {
    return Noted(std::fwrite(text.data(), 1, text.size(), file_) ==
                 text.size());
  }
  // Held texts are whole, so the console never gets part of a character.
  if (held_.size() + text.size() > kHeldBytes && !Flush()) return false;
  if (text.size() > kHeldBytes) return WriteConsoleText(file_, text);
  try {
    held_ += text;
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
    return false;
  }
  return true;
}

bool TTextStream::Noted(bool written) {
  if (!written && errno == EPIPE) closed_ = true;
  return written;
}

bool TTextStream::WriteLine(std::string_view text) {
  return Write(text) && Write("\n");
}

bool TTextStream::Flush() {
  if (!console_) return Noted(std::fflush(file_) == 0);
  if (held_.empty()) return true;
  const bool written = WriteConsoleText(file_, held_);
  held_.clear();
  return written;
}

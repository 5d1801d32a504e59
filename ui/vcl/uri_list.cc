/*
 * Finds the first local path in a dropped URI list. The list is cut into lines as views on the
 * caller's string, and each candidate passes the scheme, host and path checks before its escapes
 * are decoded. A line that fails a step gives nullopt, and the search goes on with the next.
 */
#include "ui/vcl/uri_list.h"

#include <cctype>
#include <string_view>

namespace {

constexpr std::string_view kScheme = "file:";
constexpr std::string_view kLocalHost = "localhost";

// The prefix must be in lower case, since only the text is folded.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
      return false;
    }
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes that %XX escapes stand for; nullopt for a broken escape or an
// escaped zero byte, which no path holds.
std::optional<std::string> PercentDecoded(std::string_view text) {
  std::string bytes;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      bytes += text[i];
      continue;
    }
    // Both digits must be there: "%4" at the end is refused, while "%41" gives 4 * 16 + 1 = 65, an
    // "A".
    if (i + 2 >= text.size()) return {};
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0 || (high == 0 && low == 0)) return {};
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return bytes;
}

// The local path of one URI, or nullopt.
std::optional<std::string> LocalPath(std::string_view uri) {
  if (!StartsWithIgnoringCase(uri, kScheme)) return {};
  std::string_view rest = uri.substr(kScheme.size());
  // Cut before decoding, so that an escaped "%23" stays in the path as "#".
  rest = rest.substr(0, rest.find_first_of("?#"));
  if (rest.substr(0, 2) == "//") {
    // An authority: only this machine's.
    rest.remove_prefix(2);
    const std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos) return {};
    const std::string_view host = rest.substr(0, slash);
    const bool local = host.empty() || (host.size() == kLocalHost.size() &&
                                        StartsWithIgnoringCase(host, kLocalHost));
    if (!local) return {};
    // The slash stays as the path's root: "localhost/a%20b" leaves "/a%20b".
    rest.remove_prefix(slash);
  }
  if (rest.empty() || rest.front() != '/') return {};
  return PercentDecoded(rest);
}

}  // namespace

std::optional<std::string> FirstLocalFile(const std::string& UriList) {
  std::string_view lines = UriList;
  while (!lines.empty()) {
    const std::size_t end = lines.find('\n');
    std::string_view line = lines.substr(0, end);
    // The last line may lack its LF; taking everything then ends the loop.
    lines.remove_prefix(end == std::string_view::npos ? lines.size() : end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (std::optional<std::string> path = LocalPath(line)) return path;
  }
  return {};
}

#include "cli/terminal_text.h"

#include <cstdint>

namespace {

// The length of the printable character that starts text, or 0 when its
// first byte starts none: a control byte (C0, DEL, C1), a byte of no
// well-formed UTF-8 sequence, or a character that reorders or hides text
// (the directional controls, zero widths, the byte-order mark).
std::size_t PrintableLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
  const std::size_t length = lead >= 0xC2 && lead < 0xE0   ? 2
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5 ? 4
                                                           : 0;
  if (length == 0 || text.size() < length) return 0;
  std::uint32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i) & 0x3F);
  }
  const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
  if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    return 0;  // overlong, beyond Unicode, or a surrogate
  }
  const bool hidden = c < 0xA0 || (c >= 0x200B && c <= 0x200F) ||
                      (c >= 0x2028 && c <= 0x202E) ||
                      (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
  return hidden ? 0 : length;
}

// Bytes the shell leaves alone wherever they stand in a word.
bool IsShellPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
         (c >= '0' && c <= '9') || c == '%' || c == '+' || c == ',' ||
         c == '-' || c == '.' || c == '/' || c == ':' || c == '@' ||
         c == ']' || c == '_';
}

// Whether the name needs no quotes: printable, and nothing in it that the
// shell would read otherwise ("~" and "#" only mean something first).
bool IsPlain(std::string_view name) {
  if (name.empty()) return false;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = PrintableLength(name.substr(at));
    if (length == 0) return false;
    const char c = name[at];
    if (length == 1 && !IsShellPlain(c) &&
        !(at > 0 && (c == '~' || c == '#'))) {
      return false;
    }
    at += length;
  }
  return true;
}

// A byte as C and the shell's $'...' write it.
void AppendEscaped(std::string& out, unsigned char byte) {
  constexpr std::string_view kLetters = "abtnvfr";  // \a (7) to \r (13)
  out += '\\';
  if (byte >= 7 && byte <= 13) {
    out += kLetters[byte - 7];
    return;
  }
  out += static_cast<char>('0' + (byte >> 6));
  out += static_cast<char>('0' + ((byte >> 3) & 7));
  out += static_cast<char>('0' + (byte & 7));
}

}  // namespace

std::string QuotedName(std::string_view name) {
  if (IsPlain(name)) return std::string(name);
  std::string out;
  bool quoted = false;   // inside '...'
  bool escaped = false;  // inside $'...'
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t length = PrintableLength(name.substr(at));
    if (length == 0) {
      if (quoted) out += '\'';
      if (!escaped) out += "$'";
      quoted = false;
      escaped = true;
      AppendEscaped(out, static_cast<unsigned char>(name[at]));
      ++at;
      continue;
    }
    if (escaped) out += '\'';
    if (!quoted) out += '\'';
    escaped = false;
    quoted = true;
    if (name[at] == '\'') {
      out += "'\\''";
    } else {
      out.append(name.substr(at, length));
    }
    at += length;
  }
  if (quoted || escaped) out += '\'';
  if (out.empty()) out = "''";
  return out;
}

std::string EscapedText(std::string_view text) {
  std::string out;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = PrintableLength(text.substr(at));
    if (length == 0) {
      AppendEscaped(out, static_cast<unsigned char>(text[at]));
      ++at;
    } else {
      out.append(text.substr(at, length));
      at += length;
    }
  }
  return out;
}

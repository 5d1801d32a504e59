#ifndef PELKONV_CONVERSION_TEXT_TRANSLITERATION_H_
#define PELKONV_CONVERSION_TEXT_TRANSLITERATION_H_

#include <cstddef>
#include <string_view>

namespace pelkonv {

// ASCII forms of Windows-1250 text, for files that hold ASCII only.

// The ASCII form of one byte: printable ASCII (0x20 to 0x7E) as it is, a
// letter of 0x80 to 0xFF without its marks ("ą" gives "a", "Ł" "L", "ß"
// "ss"), a sign its nearest ASCII ("„" gives "\"", "…" "..."); empty for a
// byte that has none (control bytes, the bytes the code page leaves
// undefined, signs such as "¤" or "°").
std::string_view AsciiForm(unsigned char byte);

// The longest ASCII form of a byte; a text of n bytes has at most
// n * kMaxAsciiForm bytes in ASCII.
inline constexpr std::size_t kMaxAsciiForm = 3;

// Writes the ASCII form of text at out, "?" for a byte that has none, and
// gives the end of what it wrote.
char* WriteAscii(char* out, std::string_view text);

// What a text holds, as bits: bytes other than printable ASCII, whose
// forms differ from the bytes (kNotPlain), among them bytes without an
// ASCII form (kNoAsciiForm); "&", "<" or ">", which XML escapes (kMarkup).
// A text without kNotPlain is its own ASCII and UTF-8 form.
enum : unsigned { kNotPlain = 1, kNoAsciiForm = 2, kMarkup = 4 };
unsigned TextKinds(std::string_view text);

// text without the bytes at either end whose ASCII form is a space: the
// space and the no-break space (0xA0), so that a value written in ASCII
// neither starts nor ends with a space.
// Inline: most values have no such byte at either end.
inline std::string_view TrimAsciiSpaces(std::string_view text) {
  const auto space = [](char c) { return c == ' ' || c == '\xA0'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  return text;
}

// The place of the first byte of text that has no ASCII form, or npos.
std::size_t FindByteWithoutAscii(std::string_view text);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TEXT_TRANSLITERATION_H_

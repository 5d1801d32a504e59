#include "conversion/text/transliteration.h"

#include <array>
#include <cstring>

#include "conversion/text/byte_text.h"

namespace pelkonv {

namespace {

// The ASCII forms of the bytes 0x80 to 0xFF, eight to a row; "" for none.
// The angle quotes become plain quotes: "<" and ">" would read as tags to
// many ADIF readers.
constexpr std::array<std::string_view, 128> kAsciiOfUpperHalf = {
    "EUR", "",    ",",   "",    "\"",  "...", "+",   "+",     // 0x80
    "",    "%",   "S",   "\"",  "S",   "T",   "Z",   "Z",     // 0x88
    "",    "'",   "'",   "\"",  "\"",  "*",   "-",   "-",     // 0x90
    "",    "TM",  "s",   "\"",  "s",   "t",   "z",   "z",     // 0x98
    " ",   "",    "",    "L",   "",    "A",   "|",   "",      // 0xA0
    "",    "(C)", "S",   "\"",  "",    "-",   "(R)", "Z",     // 0xA8
    "",    "+/-", "",    "l",   "'",   "u",   "",    ".",     // 0xB0
    ",",   "a",   "s",   "\"",  "L",   "",    "l",   "z",     // 0xB8
    "R",   "A",   "A",   "A",   "A",   "L",   "C",   "C",     // 0xC0
    "C",   "E",   "E",   "E",   "E",   "I",   "I",   "D",     // 0xC8
    "D",   "N",   "N",   "O",   "O",   "O",   "O",   "x",     // 0xD0
    "R",   "U",   "U",   "U",   "U",   "Y",   "T",   "ss",    // 0xD8
    "r",   "a",   "a",   "a",   "a",   "l",   "c",   "c",     // 0xE0
    "c",   "e",   "e",   "e",   "e",   "i",   "i",   "d",     // 0xE8
    "d",   "n",   "n",   "o",   "o",   "o",   "o",   "",      // 0xF0
    "r",   "u",   "u",   "u",   "u",   "y",   "t",   "",      // 0xF8
};

// The printable ASCII bytes, each its own form.
constexpr auto kPrintable = [] {
  std::array<char, 128> bytes{};
  for (std::size_t c = 0; c < bytes.size(); ++c) {
    bytes[c] = static_cast<char>(c);
  }
  return bytes;
}();

constexpr std::string_view Form(unsigned char byte) {
  if (byte >= 0x20 && byte < 0x7F) return {&kPrintable[byte], 1};
  if (byte >= 0x80) return kAsciiOfUpperHalf[byte - 0x80];
  return {};
}

// Each byte's form as WriteAscii writes it ("?" for none), copied whole,
// and its length.
struct TWrittenForm {
  char Bytes[kMaxAsciiForm];
  std::size_t Size;
};
constexpr auto kWrittenForms = [] {
  std::array<TWrittenForm, 256> forms{};
  for (std::size_t b = 0; b < forms.size(); ++b) {
    std::string_view form = Form(static_cast<unsigned char>(b));
    if (form.empty()) form = "?";
    for (std::size_t i = 0; i < form.size(); ++i) forms[b].Bytes[i] = form[i];
    forms[b].Size = form.size();
  }
  return forms;
}();

constexpr auto kKindsOfByte = [] {
  std::array<unsigned char, 256> kinds{};
  for (std::size_t b = 0; b < kinds.size(); ++b) {
    const auto byte = static_cast<unsigned char>(b);
    if (byte == '&' || byte == '<' || byte == '>') {
      kinds[b] = kMarkup;
    } else if (byte < 0x20 || byte >= 0x7F) {
      kinds[b] = static_cast<unsigned char>(
          kNotPlain | (Form(byte).empty() ? unsigned{kNoAsciiForm} : 0u));
    }
  }
  return kinds;
}();

}  // namespace

std::string_view AsciiForm(unsigned char byte) { return Form(byte); }

char* WriteAscii(char* out, std::string_view text) {
  for (const char c : text) {
    const TWrittenForm& form = kWrittenForms[static_cast<unsigned char>(c)];
    std::memcpy(out, form.Bytes, sizeof form.Bytes);
    out += form.Size;
  }
  return out;
}

unsigned TextKinds(std::string_view text) {
  unsigned kinds = 0;
  for (const char c : text) kinds |= kKindsOfByte[static_cast<unsigned char>(c)];
  return kinds;
}


std::size_t FindByteWithoutAscii(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (AsciiForm(static_cast<unsigned char>(text[i])).empty()) return i;
  }
  return std::string_view::npos;
}

}  // namespace pelkonv

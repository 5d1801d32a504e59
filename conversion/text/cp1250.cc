/*
 * Turns Windows-1250 bytes into UTF-8 from one table of code points for the upper half.
 * AppendUtf8FromCp1250 encodes while the program runs and grows a string, taking printable ASCII
 * in whole runs. WriteUtf8FromCp1250 fills the caller's buffer from forms encoded at build time,
 * one table row per byte. Both send control bytes, 0x7F and undefined bytes to U+FFFD, so the same
 * input gives the same UTF-8 either way.
 */
#include "conversion/text/cp1250.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace pelkonv {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The characters of the bytes 0x80 to 0xFF.
constexpr std::uint16_t kUpperHalf[128] = {
    0x20AC, 0xFFFD, 0x201A, 0xFFFD, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0xFFFD, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,  // 0x88
    0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0xFFFD, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,  // 0x98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,  // 0xA0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,  // 0xA8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 0xB0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,  // 0xB8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,  // 0xC0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,  // 0xC8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,  // 0xD0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,  // 0xD8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,  // 0xE0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,  // 0xE8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,  // 0xF0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,  // 0xF8
};

// The UTF-8 of a character of the code page (all lie below U+10000).
constexpr char* PutUtf8(char* out, char32_t c) {
  // U+0104 takes the second branch and gives C4 84; U+20AC takes the third and gives E2 82 AC.
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | (c >> 6));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | (c >> 12));
    *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Each byte's UTF-8, copied whole, and its length.
struct TUtf8Form {
  // Three bytes suffice because no character here needs a fourth; a shorter form leaves zeros
  // behind it.
  char Bytes[3];
  std::size_t Size;
};
constexpr auto kUtf8Forms = [] {
  std::array<TUtf8Form, 256> forms{};
  for (std::size_t b = 0; b < forms.size(); ++b) {
    // Byte 0xB9 reads kUpperHalf[0x39], U+0105, so its form is C4 85 with Size 2.
    const char32_t c = b < 0x20 || b == 0x7F ? kReplacement
                       : b < 0x80            ? static_cast<char32_t>(b)
                                             : kUpperHalf[b - 0x80];
    forms[b].Size =
        static_cast<std::size_t>(PutUtf8(forms[b].Bytes, c) - forms[b].Bytes);
  }
  return forms;
}();

void AppendUtf8(std::string& out, char32_t c) {
  char utf8[3];
  out.append(utf8, static_cast<std::size_t>(PutUtf8(utf8, c) - utf8));
}

}  // namespace

void AppendUtf8FromCp1250(std::string& out, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    // Printable ASCII, most of what an export holds, goes over as it is.
    std::size_t end = i;
    // The subtraction lets one comparison check both ends: 0x20 gives 0 and 0x7E gives 0x5E, while
    // 0x1F wraps round to 0xFF and 0x80 gives 0x60, which both end the run.
    while (end < bytes.size() &&
           static_cast<unsigned char>(bytes[end] - 0x20) < 0x5F) {
      ++end;
    }
    out.append(bytes.data() + i, end - i);
    // Text that ends in printable ASCII has no byte left to replace, and bytes[end] would lie
    // beyond it.
    if (end == bytes.size()) break;
    const auto b = static_cast<unsigned char>(bytes[end]);
    AppendUtf8(out, b < 0x80 ? kReplacement : kUpperHalf[b - 0x80]);
    i = end + 1;
  }
}

char* WriteUtf8FromCp1250(char* out, std::string_view bytes) {
  for (const char byte : bytes) {
    const TUtf8Form& form = kUtf8Forms[static_cast<unsigned char>(byte)];
    // Copies three bytes whatever the Size; the next form overwrites the surplus. This is why even
    // plain ASCII needs room for 3 bytes per input byte.
    std::memcpy(out, form.Bytes, sizeof form.Bytes);
    out += form.Size;
  }
  return out;
}

}  // namespace pelkonv

// File names and the user on POSIX systems.

#include <locale.h>
#include <unistd.h>
#include <wctype.h>

#include <cstdint>
#include <string>

#include "conversion/durable/file_system.h"

namespace pelkonv {

namespace {

// The next character of UTF-8 text at at, moving at past it; a byte that
// starts no well-formed sequence stands for itself, above every character.
std::uint32_t NextCharacter(const std::string& text, std::size_t& at) {
  const auto byte = [&text](std::size_t i) {
    return static_cast<unsigned char>(text[i]);
  };
  const unsigned char lead = byte(at);
  const std::size_t length = lead < 0x80 ? 1
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xF0 && lead < 0xF5 ? 4
                                                           : 0;
  if (length == 1) return text[at++];
  std::uint32_t c = length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
  bool wellFormed = length != 0 && at + length <= text.size();
  for (std::size_t i = 1; wellFormed && i < length; ++i) {
    wellFormed = (byte(at + i) & 0xC0) == 0x80;
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  if (!wellFormed) return 0x110000u + byte(at++);
  at += length;
  return c;
}

// Letters in upper case, by Unicode's rules as the C library knows them.
class TUpperCase {
 public:
  TUpperCase() : locale_(::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr)) {}
  ~TUpperCase() {
    if (locale_ != nullptr) ::freelocale(locale_);
  }
  TUpperCase(const TUpperCase&) = delete;
  TUpperCase& operator=(const TUpperCase&) = delete;

  std::uint32_t Of(std::uint32_t c) const {
    if (c >= 0x110000u) return c;
    if (locale_ == nullptr) return c >= 'a' && c <= 'z' ? c - 0x20 : c;
    return static_cast<std::uint32_t>(
        ::towupper_l(static_cast<wint_t>(c), locale_));
  }

 private:
  locale_t locale_;
};

}  // namespace

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  static const TUpperCase upper;
  std::size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (upper.Of(NextCharacter(a, i)) != upper.Of(NextCharacter(b, j))) {
      return false;
    }
  }
  return i == a.size() && j == b.size();
}

std::string UserTag() { return std::to_string(::geteuid()); }

}  // namespace pelkonv

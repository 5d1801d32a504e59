#ifndef PELKONV_CONVERSION_TARGETS_ELEMENT_LENGTH_H_
#define PELKONV_CONVERSION_TARGETS_ELEMENT_LENGTH_H_

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pelkonv {

// An ADI element's length and the ">" behind it, "<call:6>": "6>" written
// at out, which has room for 21 bytes; gives their end. The bytes beyond
// the end may be overwritten: the element's value and the bytes after it
// take their place.

// A length of three digits or more: only a comment can have one.
[[gnu::noinline]] inline char* PutLongLength(char* out, std::size_t length) {
  out = std::to_chars(out, out + 20, length).ptr;
  *out = '>';
  return out + 1;
}

// The texts of the lengths below 100, "7>" and "12>", in four bytes each.
struct TShortLength {
  char Text[4];
  std::uint32_t Size;
};
inline constexpr auto kShortLengths = [] {
  std::array<TShortLength, 100> lengths{};
  for (std::uint32_t n = 0; n < 100; ++n) {
    TShortLength& length = lengths[n];
    const char tens = static_cast<char>('0' + n / 10);
    const char ones = static_cast<char>('0' + n % 10);
    length = n < 10 ? TShortLength{{ones, '>'}, 2}
                    : TShortLength{{tens, ones, '>'}, 3};
  }
  return lengths;
}();

// One or two digits without a branch between them (values of a record
// differ in length from line to line), copied as one word.
[[gnu::always_inline]] inline char* PutLengthAndClose(char* out,
                                                      std::size_t length) {
  if (length >= 100) [[unlikely]] return PutLongLength(out, length);
  const TShortLength& text = kShortLengths[length];
  std::memcpy(out, text.Text, sizeof text.Text);
  return out + text.Size;
}

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_ELEMENT_LENGTH_H_

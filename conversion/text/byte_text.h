#ifndef PELKONV_CONVERSION_TEXT_BYTE_TEXT_H_
#define PELKONV_CONVERSION_TEXT_BYTE_TEXT_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace pelkonv {

// Helpers for texts of single bytes. Only the space byte (0x20) is trimmed.

// Columns first..last (1-based, inclusive) of a line; the part beyond the
// line's end is missing, so a short line gives a shorter or empty text.
inline std::string_view Columns(std::string_view line, std::size_t first,
                                std::size_t last) {
  if (first > line.size()) return {};
  const std::size_t begin = first - 1;
  const std::size_t rest = line.size() - begin;
  return {line.data() + begin, last - begin < rest ? last - begin : rest};
}

// Column n (1-based) of a line: one byte, or empty beyond the line's end.
inline std::string_view Column(std::string_view line, std::size_t n) {
  return Columns(line, n, n);
}

// Eight bytes at a time where it can, since how many spaces pad a name or a
// QTH differs from line to line and a byte-by-byte loop would stop at a
// place the processor cannot foresee.
inline std::string_view TrimTrailingSpaces(std::string_view text) {
  if constexpr (std::endian::native == std::endian::little) {
    while (text.size() >= 8) {
      std::uint64_t last;
      std::memcpy(&last, text.data() + text.size() - 8, 8);
      const std::uint64_t other = last ^ 0x2020202020202020;  // 0: a space
      if (other != 0) {
        // The highest byte that is no space is the text's last.
        const int keep = (63 - std::countl_zero(other)) / 8;
        text.remove_suffix(static_cast<std::size_t>(7 - keep));
        return text;
      }
      text.remove_suffix(8);
    }
  }
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Eight bytes at a time where it can, as above.
inline std::string_view TrimLeadingSpaces(std::string_view text) {
  if constexpr (std::endian::native == std::endian::little) {
    while (text.size() >= 8) {
      std::uint64_t first;
      std::memcpy(&first, text.data(), 8);
      const std::uint64_t other = first ^ 0x2020202020202020;  // 0: a space
      if (other != 0) {
        // The lowest byte that is no space is the text's first.
        text.remove_prefix(static_cast<std::size_t>(std::countr_zero(other) / 8));
        return text;
      }
      text.remove_prefix(8);
    }
  }
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

// Copies text to out and gives the end of the copy. Meant for the short
// values of a record, which it copies without a call into the C library.
inline char* CopyText(char* out, std::string_view text) {
  const char* in = text.data();
  const std::size_t n = text.size();
  if (n >= 8) {
    std::uint64_t word;
    for (std::size_t i = 0; i + 8 <= n; i += 8) {
      std::memcpy(&word, in + i, 8);
      std::memcpy(out + i, &word, 8);
    }
    std::memcpy(&word, in + n - 8, 8);  // the last bytes, overlapping
    std::memcpy(out + n - 8, &word, 8);
  } else if (n >= 4) {
    std::uint32_t head, tail;
    std::memcpy(&head, in, 4);
    std::memcpy(&tail, in + n - 4, 4);
    std::memcpy(out, &head, 4);
    std::memcpy(out + n - 4, &tail, 4);
  } else if (n >= 2) {
    std::uint16_t head, tail;
    std::memcpy(&head, in, 2);
    std::memcpy(&tail, in + n - 2, 2);
    std::memcpy(out, &head, 2);
    std::memcpy(out + n - 2, &tail, 2);
  } else if (n == 1) {
    *out = *in;
  }
  return out + n;
}

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TEXT_BYTE_TEXT_H_

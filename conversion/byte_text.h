#ifndef PELKONV_CONVERSION_BYTE_TEXT_H_
#define PELKONV_CONVERSION_BYTE_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Helpers for texts of single bytes. Only the space byte (0x20) is trimmed.

// Columns first..last (1-based, inclusive) of a line; the part beyond the
// line's end is missing, so a short line gives a shorter or empty text.
std::string_view Columns(std::string_view line, std::size_t first,
                         std::size_t last);

// Column n (1-based) of a line: one byte, or empty beyond the line's end.
inline std::string_view Column(std::string_view line, std::size_t n) {
  return Columns(line, n, n);
}

std::string_view TrimTrailingSpaces(std::string_view text);
std::string_view TrimLeadingSpaces(std::string_view text);

// Appends n in decimal, without leading zeros.
void AppendDecimal(std::string& out, std::uint64_t n);

#endif  // PELKONV_CONVERSION_BYTE_TEXT_H_

/*
 * Cuts, trims and appends without extra allocation: the texts given back are views into the
 * caller's line and live only as long as it does.
 */
#include "conversion/byte_text.h"

#include <charconv>

std::string_view Columns(std::string_view line, std::size_t first,
                         std::size_t last) {
  // substr throws for a start beyond the end, but shortens a count itself: columns 4 to 9 of a
  // 5-byte line give 2 bytes.
  if (first > line.size()) return {};
  return line.substr(first - 1, last - first + 1);
}

std::string_view TrimTrailingSpaces(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

std::string_view TrimLeadingSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

void AppendDecimal(std::string& out, std::uint64_t n) {
  // The largest 64-bit value has 20 digits.
  char digits[20];
  const auto result = std::to_chars(digits, digits + sizeof digits, n);
  out.append(digits, result.ptr);
}

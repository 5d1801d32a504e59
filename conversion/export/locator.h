#ifndef PELKONV_CONVERSION_EXPORT_LOCATOR_H_
#define PELKONV_CONVERSION_EXPORT_LOCATOR_H_

#include <array>
#include <cstddef>
#include <string_view>

namespace pelkonv {

// Which bytes each pair of a Maidenhead locator's positions takes: field
// letters A-R, square digits, subsquare letters A-X, either case.
inline constexpr auto kLocatorBytes = [] {
  std::array<std::array<bool, 256>, 3> table{};
  for (int c = 0; c < 256; ++c) {
    const int upper = c >= 'a' && c <= 'z' ? c - 32 : c;
    const auto at = static_cast<std::size_t>(c);
    table[0][at] = upper >= 'A' && upper <= 'R';
    table[1][at] = c >= '0' && c <= '9';
    table[2][at] = upper >= 'A' && upper <= 'X';
  }
  return table;
}();

// Whether text is a Maidenhead locator of 2, 4 or 6 characters. Inline, as
// the record checks ask it of every record.
inline bool IsLocator(std::string_view locator) {
  bool valid = locator.size() == 2 || locator.size() == 4 ||
               locator.size() == 6;
  for (std::size_t i = 0; i < locator.size() && i < 6; ++i) {
    valid &= kLocatorBytes[i / 2][static_cast<unsigned char>(locator[i])];
  }
  return valid;
}

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_EXPORT_LOCATOR_H_

#include "conversion/export/band_plan.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pelkonv {

namespace {

constexpr int kDecimals = 7;  // TFrequency counts 1e-7 MHz
// Far beyond eight columns; 10^11 MHz in 1e-7 MHz units still fits 63 bits.
constexpr int kMaxDigits = 11;

// 10^(kDecimals - decimals): what a value of so many decimals is multiplied
// by to count in the unit.
constexpr TFrequency kScale[kDecimals + 1] = {10000000, 1000000, 100000, 10000,
                                              1000,     100,     10,     1};

constexpr std::optional<TFrequency> ParseMhzText(std::string_view text) {
  std::uint64_t value = 0;
  int digits = 0;
  int dot = -1;  // how many digits came before the ".", once it is seen
  for (const char c : text) {
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    if (digit < 10) {
      if (++digits > kMaxDigits) return std::nullopt;
      value = value * 10 + digit;
    } else if (c == '.') {
      if (dot >= 0) return std::nullopt;
      dot = digits;
    } else if (c != ' ') {
      return std::nullopt;
    }
  }
  if (digits == 0) return std::nullopt;
  int decimals = dot < 0 ? 0 : digits - dot;
  for (; decimals > kDecimals; --decimals) {
    if (value % 10 != 0) return std::nullopt;  // finer than the unit
    value /= 10;
  }
  return static_cast<TFrequency>(value) * kScale[decimals];
}

// The value of eight digits (0 to 9, one in each byte, the first digit in
// the lowest byte), with three multiplications: pairs of digits, then
// pairs of those, then the two halves.
std::uint64_t EightDigits(std::uint64_t digits) {
  digits = (digits * (10 * 256 + 1)) >> 8 & 0x00FF00FF00FF00FF;
  digits = (digits * (100 * 65536 + 1)) >> 16 & 0x0000FFFF0000FFFF;
  return (digits * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
}

// The eight columns of a frequency, judged all at once: the high bit of
// each byte of a mask tells whether that byte is a digit, a space or the
// ".". This spares the per-byte branches, whose pattern changes from line
// to line; eight bytes can hold neither too many digits nor too many
// decimals. The export writes a frequency right-aligned, spaces first;
// spaces elsewhere are read as any other text's.
std::optional<TFrequency> ParseEightColumns(const char* columns) {
  constexpr std::uint64_t kEvery = 0x0101010101010101;
  constexpr std::uint64_t kHigh = 0x8080808080808080;
  constexpr std::uint64_t kLow = 0x7F7F7F7F7F7F7F7F;
  const auto zero = [](std::uint64_t bytes) {
    return ~(((bytes & kLow) + kLow) | bytes) & kHigh;
  };
  std::uint64_t bytes;
  std::memcpy(&bytes, columns, sizeof bytes);
  const std::uint64_t values = bytes ^ (kEvery * '0');  // a digit's value
  const std::uint64_t digits =
      ~(((values & kLow) + kEvery * (0x80 - 10)) | values) & kHigh;
  const std::uint64_t spaces = zero(bytes ^ (kEvery * ' '));
  const std::uint64_t dots = zero(bytes ^ (kEvery * '.'));
  if ((digits | spaces | dots) != kHigh || digits == 0 ||
      (dots & (dots - 1)) != 0) {  // another byte, no digit, two "."
    return std::nullopt;
  }
  const std::uint64_t spaceBytes = (spaces >> 7) * 0xFF;
  if ((spaceBytes & (spaceBytes + 1)) != 0) {  // not only in front
    return ParseMhzText(std::string_view(columns, sizeof bytes));
  }
  // The leading spaces count as zeros; the digits in front of the "." move
  // up into its byte, leaving a zero in front.
  std::uint64_t number = values & ((digits >> 7) * 0xFF);
  std::size_t decimals = 0;
  if (dots != 0) {
    const std::uint64_t before = (dots >> 7) - 1;   // the bytes below it
    const std::uint64_t after = ~((dots << 1) - 1);  // and above it
    number = (number & before) << 8 | (number & after);
    decimals = static_cast<std::size_t>(7 - std::countr_zero(dots) / 8);
  }
  return static_cast<TFrequency>(EightDigits(number)) * kScale[decimals];
}

constexpr TFrequency Mhz(std::string_view text) {
  return ParseMhzText(text).value();
}

// The ADIF bands, lower and upper edge in MHz.
constexpr std::array kBands = {
    TBand{"2190m", Mhz(".1357"), Mhz(".1378")},
    TBand{"630m", Mhz(".472"), Mhz(".479")},
    TBand{"560m", Mhz(".501"), Mhz(".504")},
    TBand{"160m", Mhz("1.8"), Mhz("2.0")},
    TBand{"80m", Mhz("3.5"), Mhz("4.0")},
    TBand{"60m", Mhz("5.06"), Mhz("5.45")},
    TBand{"40m", Mhz("7.0"), Mhz("7.3")},
    TBand{"30m", Mhz("10.1"), Mhz("10.15")},
    TBand{"20m", Mhz("14.0"), Mhz("14.35")},
    TBand{"17m", Mhz("18.068"), Mhz("18.168")},
    TBand{"15m", Mhz("21.0"), Mhz("21.45")},
    TBand{"12m", Mhz("24.890"), Mhz("24.99")},
    TBand{"10m", Mhz("28.0"), Mhz("29.7")},
    TBand{"8m", Mhz("40"), Mhz("45")},
    TBand{"6m", Mhz("50"), Mhz("54")},
    TBand{"5m", Mhz("54.000001"), Mhz("69.9")},
    TBand{"4m", Mhz("70"), Mhz("71")},
    TBand{"2m", Mhz("144"), Mhz("148")},
    TBand{"1.25m", Mhz("222"), Mhz("225")},
    TBand{"70cm", Mhz("420"), Mhz("450")},
    TBand{"33cm", Mhz("902"), Mhz("928")},
    TBand{"23cm", Mhz("1240"), Mhz("1300")},
    TBand{"13cm", Mhz("2300"), Mhz("2450")},
    TBand{"9cm", Mhz("3300"), Mhz("3500")},
    TBand{"6cm", Mhz("5650"), Mhz("5925")},
    TBand{"3cm", Mhz("10000"), Mhz("10500")},
    TBand{"1.25cm", Mhz("24000"), Mhz("24250")},
    TBand{"6mm", Mhz("47000"), Mhz("47200")},
    TBand{"4mm", Mhz("75500"), Mhz("81000")},
    TBand{"2.5mm", Mhz("119980"), Mhz("123000")},
    TBand{"2mm", Mhz("134000"), Mhz("149000")},
    TBand{"1mm", Mhz("241000"), Mhz("250000")},
    TBand{"submm", Mhz("300000"), Mhz("7500000")},
};

// The bands follow one another without overlapping.
constexpr bool InOrder() {
  for (std::size_t i = 1; i < kBands.size(); ++i) {
    if (kBands[i].Lower <= kBands[i - 1].Upper) return false;
  }
  return true;
}
static_assert(InOrder());

}  // namespace

std::optional<TFrequency> ParseMhz(std::string_view text) {
  if constexpr (std::endian::native == std::endian::little) {
    if (text.size() == 8) return ParseEightColumns(text.data());
  }
  return ParseMhzText(text);
}

const TBand* BandOfFrequency(TFrequency frequency) {
  // The first band whose upper edge is not below the frequency, found by
  // halving without a branch on the frequency, which has no pattern a
  // processor could foresee.
  const TBand* band = kBands.data();
  for (std::size_t size = kBands.size(); size > 1;) {
    const std::size_t half = size / 2;
    band += static_cast<std::size_t>(band[half - 1].Upper < frequency) * half;
    size -= half;
  }
  if (band->Upper < frequency || frequency < band->Lower) return nullptr;
  return band;
}

std::uint32_t BandNumber(const TBand* band) {
  return band == nullptr
             ? 0
             : static_cast<std::uint32_t>(band - kBands.data()) + 1;
}

}  // namespace pelkonv

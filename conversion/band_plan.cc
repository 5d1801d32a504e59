#include "conversion/band_plan.h"

#include <array>

namespace pelkonv {

namespace {

constexpr int kDecimals = 7;  // TFrequency counts 1e-7 MHz
// Far beyond eight columns; 10^11 MHz in 1e-7 MHz units still fits 63 bits.
constexpr int kMaxDigits = 11;

// One pass without a branch on the bytes, whose mix of spaces, digits and
// "." varies from line to line; what it found is judged at the end. The
// value is gathered unsigned, so that too many digits wrap instead of
// overflowing before they are refused.
constexpr std::optional<TFrequency> ParseMhzText(std::string_view text) {
  std::uint64_t value = 0;
  int digits = 0;
  int dots = 0;
  int decimals = 0;  // digits after the "."
  bool other = false;  // a byte that is none of the three
  for (const char c : text) {
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    const bool isDigit = digit < 10;
    const bool isDot = c == '.';
    other |= !isDigit & !isDot & (c != ' ');
    value = value * (isDigit ? 10 : 1) + (isDigit ? digit : 0);
    digits += isDigit;
    dots += isDot;
    decimals += isDigit & (dots != 0);
  }
  if (other || dots > 1 || digits > kMaxDigits) return std::nullopt;
  if (digits == 0) return std::nullopt;
  for (; decimals > kDecimals; --decimals) {
    if (value % 10 != 0) return std::nullopt;  // finer than the unit
    value /= 10;
  }
  constexpr TFrequency kScale[kDecimals + 1] = {10000000, 1000000, 100000,
                                                10000,    1000,    100,
                                                10,       1};
  return static_cast<TFrequency>(value) * kScale[decimals];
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

}  // namespace pelkonv

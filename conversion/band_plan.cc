#include "conversion/band_plan.h"

#include <algorithm>
#include <array>

namespace pelkonv {

namespace {

constexpr int kDecimals = 7;  // TFrequency counts 1e-7 MHz
constexpr int kMaxDigits = 15;  // far beyond eight columns, far below overflow

constexpr std::optional<TFrequency> ParseMhzText(std::string_view text) {
  TFrequency value = 0;
  int digits = 0;
  int decimals = -1;  // -1 until the "." has been seen
  for (const char c : text) {
    if (c == ' ') continue;
    if (c == '.') {
      if (decimals >= 0) return std::nullopt;
      decimals = 0;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    if (++digits > kMaxDigits) return std::nullopt;
    if (decimals >= kDecimals) {
      if (c != '0') return std::nullopt;
      continue;
    }
    value = value * 10 + (c - '0');
    if (decimals >= 0) ++decimals;
  }
  if (digits == 0) return std::nullopt;
  for (int scale = decimals < 0 ? 0 : decimals; scale < kDecimals; ++scale) {
    value *= 10;
  }
  return value;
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
  // The first band whose upper edge is not below the frequency.
  const auto band = std::lower_bound(
      kBands.begin(), kBands.end(), frequency,
      [](const TBand& b, TFrequency f) { return b.Upper < f; });
  if (band == kBands.end() || frequency < band->Lower) return nullptr;
  return &*band;
}

}  // namespace pelkonv

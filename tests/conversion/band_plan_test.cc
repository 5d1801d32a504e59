#include "conversion/export/band_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace pelkonv {

namespace {

struct TParseCase {
  std::string_view Text;
  std::optional<TFrequency> Value;  // in 1e-7 MHz
};

TEST(ParseMhz, DecimalNumbersOnly) {
  const TParseCase cases[] = {
      {"14.195", 141950000},   {"144", 1440000000},
      {"1296.2", 12962000000}, {".5", 5000000},
      {"14.", 140000000},      {"  14.195", 141950000},
      {"1 4 . 1", 141000000},  {".1234567", 1234567},
      {"0.12345670", 1234567},
      {"", std::nullopt},      {"   ", std::nullopt},
      {".", std::nullopt},     {"1.2.3", std::nullopt},
      {"-7", std::nullopt},    {"+7", std::nullopt},
      {"7,0", std::nullopt},   {"1e3", std::nullopt},
      {"0x10", std::nullopt},  {"14.1\t", std::nullopt},
      {".12345678", std::nullopt},  // finer than the 0.1 Hz unit
  };
  for (const TParseCase& c : cases) {
    EXPECT_EQ(ParseMhz(c.Text), c.Value) << '"' << c.Text << '"';
  }
}

// Eight columns, the width of the frequency, are read by a path of their
// own; with a space after them they take the general one, which must give
// the same. Every text of eight bytes drawn from a few that matter: a
// space, ".", the lowest and highest digits, the bytes on either side of
// the digits and one with the high bit set.
TEST(ParseMhz, EightColumnsAsAnyOtherText) {
  constexpr char kBytes[] = {' ', '.', '0', '9', '/', ':', '\xB9'};
  constexpr std::size_t kCount = sizeof kBytes;
  std::string text(8, ' ');
  std::size_t combinations = 1;
  for (int i = 0; i < 8; ++i) combinations *= kCount;
  for (std::size_t n = 0; n < combinations; ++n) {
    std::size_t rest = n;
    for (char& c : text) {
      c = kBytes[rest % kCount];
      rest /= kCount;
    }
    ASSERT_EQ(ParseMhz(text), ParseMhz(text + " ")) << '"' << text << '"';
  }
}

struct TBandCase {
  std::string_view Mhz;
  std::string_view Band;  // empty: in no band
};

TEST(BandOfFrequency, EdgesAreIncluded) {
  const TBandCase cases[] = {
      {".1357", "2190m"},   {".1378", "2190m"},  {".1356", ""},
      {"1.8", "160m"},      {"2.0", "160m"},     {"2.0000001", ""},
      {"14", "20m"},        {"14.35", "20m"},    {"14.3500001", ""},
      {"5.06", "60m"},      {"5.45", "60m"},     {"5.0", ""},
      {"24.89", "12m"},     {"24.99", "12m"},
      {"54", "6m"},         {"54.0000005", ""},  {"54.000001", "5m"},
      {"69.9", "5m"},       {"70", "4m"},        {"71", "4m"},
      {"148", "2m"},        {"149", ""},      {"420", "70cm"},
      {"450", "70cm"},      {"2300", "13cm"},    {"3300", "9cm"},
      {"5650", "6cm"},      {"10500", "3cm"},    {"24250", "1.25cm"},
      {"47000", "6mm"},     {"81000", "4mm"},    {"119980", "2.5mm"},
      {"134000", "2mm"},    {"241000", "1mm"},   {"300000", "submm"},
      {"7500000", "submm"}, {"7500000.1", ""},   {"0", ""},
  };
  for (const TBandCase& c : cases) {
    const TBand* band = BandOfFrequency(ParseMhz(c.Mhz).value());
    EXPECT_EQ(band == nullptr ? std::string_view() : band->Name, c.Band)
        << c.Mhz;
  }
}

}  // namespace

}  // namespace pelkonv

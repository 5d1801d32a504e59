// The fast scans against the bytewise ones that builds without SSE2 ship.

#include "conversion/text/byte_scan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace pelkonv {

namespace {

// Bytes drawn mostly from the ones the scans look for and other control
// bytes near them, so that they come at every place of a block of sixteen
// and in runs.
std::string Bytes(std::uint32_t seed, std::size_t size, unsigned oneIn) {
  static constexpr char kSought[] = {'\r', '\n', 0x1A, '\0', 'x',
                                     ' ',  '\t', 0x01, 0x19, 0x1B};
  std::string bytes(size, 'a');
  for (char& c : bytes) {
    seed = seed * 1103515245u + 12345u;
    if ((seed >> 16) % oneIn == 0) c = kSought[(seed >> 8) % sizeof kSought];
  }
  return bytes;
}

TEST(ByteScan, FastScansFindWhatTheBytewiseOnesFind) {
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    const std::string bytes = Bytes(seed, 1 + seed % 97, 1 + seed % 40);
    for (std::size_t begin = 0; begin <= bytes.size(); ++begin) {
      const char* const b = bytes.data() + begin;
      const char* const e = bytes.data() + bytes.size();
      SCOPED_TRACE(testing::Message() << "seed " << seed << " from " << begin);
      ASSERT_EQ(FindLineEnd(b, e), bytewise::FindLineEnd(b, e));
      ASSERT_EQ(FindLineEndOrZero(b, e), bytewise::FindLineEndOrZero(b, e));
      ASSERT_EQ(CountLineEnds(b, e), bytewise::CountLineEnds(b, e));
    }
  }
}

TEST(ByteScan, BytewiseScansStopAndCountAsTheyShould) {
  const std::string bytes("ab\0c\x1A\r\n\r\n\n", 10);
  const char* const b = bytes.data();
  const char* const e = b + bytes.size();
  EXPECT_EQ(bytewise::FindLineEnd(b, e) - b, 4);
  EXPECT_EQ(bytewise::FindLineEndOrZero(b, e) - b, 2);
  EXPECT_EQ(bytewise::FindLineEnd(b, b + 3), b + 3);
  EXPECT_EQ(bytewise::CountLineEnds(b, e), (TLineEndCount{2, 3, 2}));
  // A CR whose LF lies beyond the run is no pair in it.
  EXPECT_EQ(bytewise::CountLineEnds(b, b + 6), (TLineEndCount{1, 0, 0}));
}

// Counts that pass 255 in a byte counter of the blocks.
TEST(ByteScan, LongRunsOfLineEnds) {
  for (const std::string unit : {"\r\n", "\r", "\n", "\n\r"}) {
    std::string bytes;
    for (int i = 0; i < 5000; ++i) bytes += unit;
    const char* const b = bytes.data();
    const char* const e = b + bytes.size();
    EXPECT_EQ(CountLineEnds(b, e), bytewise::CountLineEnds(b, e));
  }
}

}  // namespace

}  // namespace pelkonv

#include "conversion/checks/duplicate_window.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace pelkonv {

namespace {

// The checks' window made a hundred times smaller, its slots' numbers cut
// to 14 bits, so that they go round a dozen times in a short test.
constexpr std::size_t kWindow = 100;
constexpr std::size_t kBuckets = 32;
constexpr int kNumberBits = 14;

struct TRandom {
  std::uint32_t State = 12345;
  std::uint32_t Next() {
    State = State * 1103515245u + 12345u;
    return State >> 8;
  }
};

TDuplicateWindow::TKey Key(std::uint32_t n) {
  TDuplicateWindow::TKey key;
  std::memset(&key, 0, sizeof key);
  std::memcpy(key.Call, &n, sizeof n);
  return key;
}

// Each QSO names the latest same one when that is at most the window's
// size back, as a plain model says.
TEST(DuplicateWindow, FindsWhatAPlainModelFinds) {
  TDuplicateWindow window(kWindow, kBuckets, kNumberBits);
  constexpr std::uint32_t kKeys = 200;
  std::vector<std::int64_t> latest(kKeys, 0);
  TRandom random;
  std::int64_t found = 0;
  for (std::int64_t line = 1; line <= 200000; ++line) {
    const std::uint32_t key = random.Next() % kKeys;
    window.Prepare(Key(key));
    const std::int64_t expected =
        latest[key] != 0 && line - latest[key] <= std::int64_t{kWindow}
            ? latest[key]
            : 0;
    ASSERT_EQ(window.Find(line), expected) << "line " << line;
    found += expected != 0;
    latest[key] = line;
  }
  EXPECT_GT(found, 20000);
}

// The look at a bucket sixteen slots at a time, as builds with SSE2 take
// it, against the one at a time that the 32-bit Windows build ships.
TEST(DuplicateWindow, LooksAtABucketAlikeEitherWay) {
  TDuplicateWindow window(kWindow, kBuckets, kNumberBits);
  TRandom random;
  for (std::int64_t line = 1; line <= 2000; ++line) {
    window.Prepare(Key(random.Next() % 100));
    window.Find(line);
    for (int i = 0; i < 20; ++i) {
      TDuplicateWindow::TSlots bucket;
      const std::uint32_t tag = (random.Next() % 4) << kNumberBits;
      for (std::uint32_t& slot : bucket.Values) {
        // Tags near the one looked for, numbers of every age.
        slot = (random.Next() % 4) << kNumberBits |
               random.Next() % (1u << kNumberBits);
      }
      ASSERT_EQ(window.Look(bucket, tag), window.LookOneByOne(bucket, tag))
          << "line " << line;
    }
  }
}

}  // namespace

}  // namespace pelkonv

#include "conversion/byte_scan.h"

#include <bit>
#include <cstring>

namespace {

static_assert(std::endian::native == std::endian::little,
              "the first byte of a word is its lowest");

constexpr std::uint64_t kEvery(unsigned char byte) {
  return 0x0101010101010101ULL * byte;
}
constexpr std::uint64_t kLow7 = kEvery(0x7F);

// 0x80 in every byte of word that equals byte, 0 in the others (exactly:
// no carries between bytes).
std::uint64_t Matches(std::uint64_t word, unsigned char byte) {
  const std::uint64_t v = word ^ kEvery(byte);
  return ~(((v & kLow7) + kLow7) | v | kLow7);
}

// The number of bytes of a Matches() result that matched.
int CountMatches(std::uint64_t matches) {
  return static_cast<int>(((matches >> 7) * kEvery(1)) >> 56);
}

std::uint64_t Load(const char* p) {
  std::uint64_t word;
  std::memcpy(&word, p, sizeof word);
  return word;
}

bool IsLineEnd(char c) { return c == '\r' || c == '\n' || c == 0x1A; }

}  // namespace

const char* FindLineEnd(const char* begin, const char* end) {
  const char* p = begin;
  for (; end - p >= 8; p += 8) {
    const std::uint64_t word = Load(p);
    const std::uint64_t found =
        Matches(word, '\r') | Matches(word, '\n') | Matches(word, 0x1A);
    if (found != 0) return p + std::countr_zero(found) / 8;
  }
  while (p != end && !IsLineEnd(*p)) ++p;
  return p;
}

TLineEndCount CountLineEnds(const char* begin, const char* end) {
  TLineEndCount count;
  const char* p = begin;
  std::uint64_t lastCr = 0;  // the previous word's last byte was a CR
  for (; end - p >= 8; p += 8) {
    const std::uint64_t word = Load(p);
    const std::uint64_t cr = Matches(word, '\r');
    const std::uint64_t lf = Matches(word, '\n');
    count.Cr += CountMatches(cr);
    count.Lf += CountMatches(lf);
    // A CR in byte i and a LF in byte i + 1, within the word or across.
    count.CrLf += CountMatches(cr & (lf >> 8)) + (lastCr & lf & 0x80 ? 1 : 0);
    lastCr = cr >> 63 << 7;
  }
  for (; p != end; ++p) {
    if (*p == '\r') ++count.Cr;
    if (*p == '\n') {
      ++count.Lf;
      if (p == begin ? lastCr != 0 : p[-1] == '\r') ++count.CrLf;
    }
  }
  return count;
}

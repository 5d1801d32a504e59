// The scans of byte_scan.h: a bytewise version of each, and where the
// processor has SSE2 a version that takes sixteen bytes at a time and leaves
// the last few to the bytewise one.

#include "conversion/text/byte_scan.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelkonv {

namespace bytewise {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n' || c == 0x1A; }

}  // namespace

const char* FindLineEnd(const char* begin, const char* end) {
  while (begin != end && !IsLineEnd(*begin)) ++begin;
  return begin;
}

const char* FindLineEndOrZero(const char* begin, const char* end) {
  while (begin != end && !IsLineEnd(*begin) && *begin != '\0') ++begin;
  return begin;
}

TLineEndCount CountLineEnds(const char* begin, const char* end) {
  TLineEndCount count;
  for (const char* p = begin; p != end; ++p) {
    if (*p == '\r') {
      ++count.Cr;
      if (p + 1 != end && p[1] == '\n') ++count.CrLf;
    }
    if (*p == '\n') ++count.Lf;
  }
  return count;
}

}  // namespace bytewise

#if defined(__SSE2__)

namespace {

__m128i Load(const char* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

__m128i Every(char c) { return _mm_set1_epi8(c); }

// The sum of the sixteen byte counters of a vector.
std::int64_t Sum(__m128i counters) {
  const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
  return _mm_cvtsi128_si64(sums) +
         _mm_cvtsi128_si64(_mm_unpackhi_epi64(sums, sums));
}

// The first CR, LF or 0x1A byte in the whole blocks of sixteen, or where
// they end; the bytewise scan goes on from there.
const char* FindLineEndInBlocks(const char* p, const char* end) {
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = Load(p);
    const __m128i found =
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, Every('\r')),
                                  _mm_cmpeq_epi8(bytes, Every('\n'))),
                     _mm_cmpeq_epi8(bytes, Every(0x1A)));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found));
    if (mask != 0) return p + std::countr_zero(mask);
  }
  return p;
}

// The same with zero bytes too. All four are bytes of at most 0x1A, which
// one comparison finds in a block; only a block that has one (mostly the
// one where the line ends) is looked at for the four themselves.
const char* FindLineEndOrZeroInBlocks(const char* p, const char* end) {
  for (; end - p >= 16; p += 16) {
    const __m128i bytes = Load(p);
    const __m128i low =
        _mm_cmpeq_epi8(_mm_min_epu8(bytes, Every(0x1A)), bytes);
    if (_mm_movemask_epi8(low) == 0) continue;
    const __m128i found = _mm_or_si128(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, Every('\r')),
                     _mm_cmpeq_epi8(bytes, Every('\n'))),
        _mm_or_si128(_mm_cmpeq_epi8(bytes, Every(0x1A)),
                     _mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(found));
    if (mask != 0) return p + std::countr_zero(mask);
  }
  return p;
}

// Counts in blocks while a block and the byte behind it are there; gives
// where the counting stopped.
const char* CountInBlocks(const char* p, const char* end,
                          TLineEndCount& count) {
  while (end - p > 16) {
    // Byte counters, summed before any of them can pass 255.
    __m128i cr = _mm_setzero_si128();
    __m128i lf = _mm_setzero_si128();
    __m128i crLf = _mm_setzero_si128();
    for (int i = 0; i < 255 && end - p > 16; ++i, p += 16) {
      const __m128i isCr = _mm_cmpeq_epi8(Load(p), Every('\r'));
      const __m128i isLf = _mm_cmpeq_epi8(Load(p), Every('\n'));
      const __m128i nextIsLf = _mm_cmpeq_epi8(Load(p + 1), Every('\n'));
      cr = _mm_sub_epi8(cr, isCr);
      lf = _mm_sub_epi8(lf, isLf);
      crLf = _mm_sub_epi8(crLf, _mm_and_si128(isCr, nextIsLf));
    }
    count.Cr += Sum(cr);
    count.Lf += Sum(lf);
    count.CrLf += Sum(crLf);
  }
  return p;
}

}  // namespace

const char* FindLineEnd(const char* begin, const char* end) {
  return bytewise::FindLineEnd(FindLineEndInBlocks(begin, end), end);
}

const char* FindLineEndOrZero(const char* begin, const char* end) {
  return bytewise::FindLineEndOrZero(FindLineEndOrZeroInBlocks(begin, end),
                                     end);
}

TLineEndCount CountLineEnds(const char* begin, const char* end) {
  TLineEndCount count;
  const char* p = CountInBlocks(begin, end, count);
  const TLineEndCount rest = bytewise::CountLineEnds(p, end);
  count.Cr += rest.Cr;
  count.Lf += rest.Lf;
  count.CrLf += rest.CrLf;
  return count;
}

#else

const char* FindLineEnd(const char* begin, const char* end) {
  return bytewise::FindLineEnd(begin, end);
}

const char* FindLineEndOrZero(const char* begin, const char* end) {
  return bytewise::FindLineEndOrZero(begin, end);
}

TLineEndCount CountLineEnds(const char* begin, const char* end) {
  return bytewise::CountLineEnds(begin, end);
}

#endif

}  // namespace pelkonv

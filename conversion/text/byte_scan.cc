#include "conversion/text/byte_scan.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelkonv {

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n' || c == 0x1A; }

#if defined(__SSE2__)

// Sixteen bytes at a time.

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

#else

const char* FindLineEndInBlocks(const char* p, const char*) { return p; }
const char* CountInBlocks(const char* p, const char*, TLineEndCount&) {
  return p;
}

#endif

}  // namespace

const char* FindLineEnd(const char* begin, const char* end) {
  const char* p = FindLineEndInBlocks(begin, end);
  while (p != end && !IsLineEnd(*p)) ++p;
  return p;
}

TLineEndCount CountLineEnds(const char* begin, const char* end) {
  TLineEndCount count;
  const char* p = CountInBlocks(begin, end, count);
  for (; p != end; ++p) {
    if (*p == '\r') {
      ++count.Cr;
      if (p + 1 != end && p[1] == '\n') ++count.CrLf;
    }
    if (*p == '\n') ++count.Lf;
  }
  return count;
}

}  // namespace pelkonv

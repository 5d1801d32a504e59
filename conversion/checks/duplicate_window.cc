/*
 * Looks up one QSO at a time among the latest window_ ones and remembers it. Prepare stores the
 * key and hash that Find then uses, so the two are called in turn for each QSO. Find walks the
 * buckets from the hash's home, compares whole keys in the ring where a tag matches, then writes
 * the slot and the ring entry and advances number_. The looks at a bucket only read.
 */
#include "conversion/checks/duplicate_window.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelkonv {

namespace {

// Multiplying by an odd number is reversible, so no step loses what it is given. The last shift
// brings high bits down to the low ones, from which Home takes the bucket.
std::uint64_t Hash(const TDuplicateWindow::TKey& key) {
  static_assert(sizeof key == 4 * 8);
  std::uint64_t words[4];
  std::memcpy(words, &key, sizeof key);
  constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
  std::uint64_t hash = words[0] * kOdd;
  hash = (hash ^ words[1]) * kOdd;
  hash = (hash ^ words[2]) * kOdd;
  hash = (hash ^ words[3]) * kOdd;
  return hash ^ (hash >> 29);
}

}  // namespace

#if defined(__SSE2__)

[[gnu::always_inline]] inline TDuplicateWindow::TLook
TDuplicateWindow::LookHere(const TSlots& bucket, std::uint32_t tag) const {
  TLook look = {0, 0};
  const __m128i numbers = _mm_set1_epi32(static_cast<int>(numberMask_));
  const __m128i tags = _mm_set1_epi32(static_cast<int>(tagMask_));
  const __m128i latest = _mm_set1_epi32(static_cast<int>(Cut(number_ - 1)));
  const __m128i window = _mm_set1_epi32(static_cast<int>(window_));
  const __m128i wanted = _mm_set1_epi32(static_cast<int>(tag));
  for (std::size_t i = 0; i < kBucketSlots; i += 4) {
    const __m128i slots =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(&bucket.Values[i]));
    // The tag bits in slots fall to the mask, which also keeps ages right when the cut numbers
    // start over: with 20 bits, latest 2 and slot 1048575 give age 3.
    const __m128i age = _mm_and_si128(_mm_sub_epi32(latest, slots), numbers);
    // This compare is signed, so ages and window must stay below 2^31.
    const __m128i recent = _mm_cmplt_epi32(age, window);
    const __m128i same = _mm_cmpeq_epi32(_mm_and_si128(slots, tags), wanted);
    look.Matches |= static_cast<unsigned>(_mm_movemask_ps(
                        _mm_castsi128_ps(_mm_and_si128(recent, same))))
                    << i;
    look.Free |=
        static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(recent))) << i;
  }
  look.Free = ~look.Free & ((1u << kBucketSlots) - 1);
  return look;
}

#else

inline TDuplicateWindow::TLook TDuplicateWindow::LookHere(
    const TSlots& bucket, std::uint32_t tag) const {
  return LookOneByOne(bucket, tag);
}

#endif

// window must not be 0, as ring places are taken modulo it. tagMask_ is made from numberMask_,
// which must stay declared before it; 20 bits give 0x000FFFFF and 0xFFF00000.
TDuplicateWindow::TDuplicateWindow(std::size_t window, std::size_t buckets,
                                   int numberBits)
    : window_(window),
      buckets_(buckets),
      numberMask_((std::uint32_t{1} << numberBits) - 1),
      tagMask_(~numberMask_),
      ring_(window),
      table_(buckets),
      overflowed_(buckets),
      number_(window + 1) {}

void TDuplicateWindow::Prepare(const TKey& key) {
  entry_.Key = key;
  hash_ = Hash(key);
  __builtin_prefetch(&table_[Home(hash_)]);
}

std::int64_t TDuplicateWindow::Find(std::int64_t line) {
  entry_.Line = line;
  // The tag comes from the hash's upper half and the bucket from its low bits, so QSOs sharing a
  // bucket still tend to differ in their tags.
  const std::uint32_t tag = static_cast<std::uint32_t>(hash_ >> 32) & tagMask_;
  const std::uint32_t slotValue = tag | Cut(number_);
  std::uint32_t* slot = nullptr;
  std::int64_t earlier = 0;
  std::size_t b = Home(hash_);
  for (std::size_t seen = 1;; b = Next(b), ++seen) {
    TBucket& bucket = table_[b];
    const TLook look = LookHere(bucket, tag);
    for (unsigned m = look.Matches; m != 0; m &= m - 1) {
      std::uint32_t& candidate = bucket.Values[std::countr_zero(m)];
      const TEntry& other = ring_[RingPlace(candidate)];
      // Different keys can share a tag, so only the whole key decides.
      if (std::memcmp(&other.Key, &entry_.Key, sizeof entry_.Key) == 0) {
        earlier = other.Line;
        slot = &candidate;
        break;
      }
    }
    // The first free slot is kept, but the search goes on along marked buckets, where the same QSO
    // may still be.
    if (slot == nullptr && look.Free != 0) {
      slot = &bucket.Values[std::countr_zero(look.Free)];
    }
    if (earlier != 0 || !overflowed_[b] || seen == buckets_) break;
  }
  // A new QSO whose chain of buckets has no free slot goes on to the next
  // buckets, which are marked on the way. Should every slot be taken, which
  // a table three times the window's size makes all but impossible, a slot
  // is given up: a duplicate may then be missed, none is made up.
  for (std::size_t seen = 0; slot == nullptr; b = Next(b), ++seen) {
    if (seen == buckets_) {
      slot = &table_[Home(hash_)].Values[0];
      break;
    }
    overflowed_[b] = 1;
    const unsigned free = LookHere(table_[Next(b)], tag).Free;
    if (free != 0) slot = &table_[Next(b)].Values[std::countr_zero(free)];
  }
  *slot = slotValue;
  // This replaces the QSO that now leaves the window, so it must follow the comparisons above:
  // with a window of 4, number 9 takes place 1 from number 5.
  ring_[number_ % window_] = entry_;
  ++number_;
  return earlier;
}

TDuplicateWindow::TLook TDuplicateWindow::Look(const TSlots& bucket,
                                               std::uint32_t tag) const {
  return LookHere(bucket, tag);
}

TDuplicateWindow::TLook TDuplicateWindow::LookOneByOne(
    const TSlots& bucket, std::uint32_t tag) const {
  TLook look = {0, 0};
  for (std::size_t i = 0; i < kBucketSlots; ++i) {
    const std::uint32_t slot = bucket.Values[i];
    // A slot never written holds 0, whose age before the first QSO is exactly window_, so it
    // counts as free.
    const bool recent = Age(slot) < window_;
    look.Matches |=
        static_cast<unsigned>(recent && (slot & tagMask_) == tag) << i;
    look.Free |= static_cast<unsigned>(!recent) << i;
  }
  return look;
}


}  // namespace pelkonv

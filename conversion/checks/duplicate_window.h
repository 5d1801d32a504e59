#ifndef PELKONV_CONVERSION_CHECKS_DUPLICATE_WINDOW_H_
#define PELKONV_CONVERSION_CHECKS_DUPLICATE_WINDOW_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pelkonv {

// The QSOs of the last Window() records with a call sign, each by its key,
// found by a hash of it. A ring holds their keys in the order of the
// export. A table of buckets, each one cache line of slots, holds for every
// QSO a tag of its hash and its number in the sequence of QSOs, cut to
// numberBits bits: the number's age tells whether the QSO is still in the
// window, and which ring place holds its key. A lookup thus reads one line
// of the table at a fixed cost, and the ring only when a tag matches; a new
// QSO takes a slot whose QSO has left the window, so nothing is ever
// removed. A bucket that was ever full sends the QSOs that did not fit on
// to the next bucket and is marked, so that lookups follow them there.
//
// Numbers cut to their low bits repeat, so a slot left alone for a very
// long time can look recent again. That costs at most a look at the ring,
// where only a key of the window can match.
class TDuplicateWindow {
 public:
  // What makes two QSOs the same, 32 bytes with no padding; zeros where a
  // value is shorter.
  struct TKey {
    char Date[8];
    char Time[4];
    char Call[12];
    std::uint32_t Band;
    std::uint32_t Mode;
  };

  static constexpr std::size_t kBucketSlots = 16;

  // window: how many QSOs back the same one is looked for; buckets: the
  // table's size, a power of 2 of at least 3 * window / kBucketSlots;
  // numberBits: how many bits of a QSO's number a slot keeps, enough for
  // twice the window.
  TDuplicateWindow(std::size_t window, std::size_t buckets,
                   int numberBits = 20);

  std::size_t Window() const { return window_; }

  // Takes the key of the next QSO and starts fetching the part of the
  // table that Find will read, so that other work runs while it arrives.
  void Prepare(const TKey& key);

  // The line of the same QSO as the prepared one among the window's, or 0;
  // then remembers it at line. Of several earlier ones, the latest is
  // named: the new QSO takes its slot.
  std::int64_t Find(std::int64_t line);

  // In a bucket, as a bit for each slot: the QSOs of the window with the
  // tag, and the slots whose QSO has left the window.
  struct TSlots {
    std::uint32_t Values[kBucketSlots];
  };
  struct TLook {
    unsigned Matches;
    unsigned Free;
    bool operator==(const TLook&) const = default;
  };
  // What a bucket holds for tag, sixteen slots at a time where the
  // processor has SSE2, else one at a time; the one-at-a-time look serves
  // the tests as well, which hold the two against each other.
  TLook Look(const TSlots& bucket, std::uint32_t tag) const;
  TLook LookOneByOne(const TSlots& bucket, std::uint32_t tag) const;

 private:
  TLook LookHere(const TSlots& bucket, std::uint32_t tag) const;  // inlined

  struct TEntry {
    TKey Key = {};
    std::int64_t Line = 0;
  };
  struct alignas(64) TBucket : TSlots {};

  std::size_t Home(std::uint64_t hash) const { return hash & (buckets_ - 1); }
  std::size_t Next(std::size_t bucket) const {
    return (bucket + 1) & (buckets_ - 1);
  }
  std::uint32_t Cut(std::uint64_t number) const {
    return static_cast<std::uint32_t>(number) & numberMask_;
  }
  // How many QSOs the slot's QSO came before the latest one, from the cut
  // numbers: the window's are 0 to window_ - 1.
  std::uint32_t Age(std::uint32_t slot) const {
    return (Cut(number_ - 1) - slot) & numberMask_;
  }
  // The ring place of a slot's QSO, one of the window.
  std::size_t RingPlace(std::uint32_t slot) const {
    return (number_ - 1 - Age(slot)) % window_;
  }

  std::size_t window_;
  std::size_t buckets_;
  std::uint32_t numberMask_;  // a slot's low bits: the QSO's number
  std::uint32_t tagMask_;     // its high bits: a tag of the hash
  TEntry entry_;              // the prepared one
  std::uint64_t hash_ = 0;
  std::vector<TEntry> ring_;
  std::vector<TBucket> table_;
  std::vector<unsigned char> overflowed_;  // by bucket: it was once full
  // The next QSO's number; the first is window_ + 1, so that the empty
  // slots (number 0) are none of the window's.
  std::uint64_t number_;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_CHECKS_DUPLICATE_WINDOW_H_

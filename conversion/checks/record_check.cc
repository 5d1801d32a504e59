#include "conversion/checks/record_check.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <utility>
#include <vector>

#include "conversion/text/byte_text.h"
#include "conversion/text/cp1250.h"
#include "conversion/export/locator.h"
#include "conversion/text/transliteration.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pelkonv {

namespace {

// The columns the checks read beyond what the record holds, 1-based.
constexpr std::size_t kDateFirst = 1, kDateLast = 8;
constexpr std::size_t kModeLetter = 38;
constexpr std::size_t kFrequencyFirst = 17, kFrequencyLast = 24;
constexpr std::size_t kLocatorFirst = 75, kLocatorLast = 80;
constexpr std::size_t kQslSentLetter = 84;

// The date orders as the user chooses them, by TDateOrder.
constexpr const char* kOrderNames[] = {"DD-MM-RR", "MM-DD-RR", "RR-MM-DD"};

// A number of two digits, or kNoNumber; the checks below take most
// records without a branch on their bytes, whose problems come at random.
constexpr int kNoNumber = 100;

// Which bytes a call sign may hold: letters, digits and "/".
constexpr std::array<bool, 256> kCallBytes = [] {
  std::array<bool, 256> table{};
  for (int c = 0; c < 256; ++c) {
    table[static_cast<std::size_t>(c)] = (c >= 'A' && c <= 'Z') ||
                                         (c >= 'a' && c <= 'z') ||
                                         (c >= '0' && c <= '9') || c == '/';
  }
  return table;
}();

// The two digits at text[at] and text[at + 1], or kNoNumber (also for a
// text that ends before them).
int TwoDigits(std::string_view text, std::size_t at) {
  if (text.size() < at + 2) return kNoNumber;
  const unsigned tens = static_cast<unsigned char>(text[at]) - unsigned{'0'};
  const unsigned ones =
      static_cast<unsigned char>(text[at + 1]) - unsigned{'0'};
  return tens < 10 && ones < 10 ? static_cast<int>(tens * 10 + ones)
                                : kNoNumber;
}

// For a day and a month of two digits each (or kNoNumber): whether they make
// a date in every year (kAlways), only in leap years (kLeapOnly: February
// 29) or never.
enum : unsigned char { kNever, kAlways, kLeapOnly };
constexpr auto kDayMonth = [] {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::array<std::array<unsigned char, kNoNumber + 1>, kNoNumber + 1> table{};
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= kDays[month - 1]; ++day) {
      table[static_cast<std::size_t>(day)][static_cast<std::size_t>(month)] =
          kAlways;
    }
  }
  table[29][2] = kLeapOnly;
  return table;
}();

// Whether day, month and two-digit year (of the 1900s after 50) make a
// calendar date; each is kNoNumber when it is no number.
inline bool IsCalendarDate(int day, int month, int year) {
  const unsigned char fits =
      kDayMonth[static_cast<std::size_t>(day)][static_cast<std::size_t>(month)];
  if (year == kNoNumber) return false;
  if (fits != kLeapOnly) return fits == kAlways;
  const int fullYear = (year > 50 ? 1900 : 2000) + year;
  return fullYear % 4 == 0 && (fullYear % 100 != 0 || fullYear % 400 == 0);
}

bool IsTime(std::string_view time) {
  return time.size() == 4 && TwoDigits(time, 0) <= 23 &&
         TwoDigits(time, 2) <= 59;
}

bool IsCallSign(std::string_view call) {
  bool valid = true;
  for (const char c : call) valid &= kCallBytes[static_cast<unsigned char>(c)];
  return valid;
}

// What a record wrote instead of the value its own columns did not give:
// none ("nie zapisano pasma") or the previous record's ("zapisano pasmo 20m
// z poprzedniego QSO").
struct TWhat {
  const char* None;  // genitive
  const char* Some;  // accusative
};
constexpr TWhat kBand = {"pasma", "pasmo"};
constexpr TWhat kMode = {"emisji", "emisję"};

}  // namespace

// The QSOs of the last kDuplicateWindow records, found by a hash of what
// makes two of them the same. A ring holds their keys in the order of the
// export. A table of buckets, each one cache line of slots, holds for every
// QSO a tag of its hash and its number in the sequence of QSOs, cut to
// kNumberBits bits: the number's age tells whether the QSO is still in the
// window, and which ring place holds its key. A lookup thus reads one line
// of the table at a fixed cost, and the ring only when a tag matches; a new
// QSO takes a slot whose QSO has left the window, so nothing is ever
// removed. A bucket that was ever full sends the QSOs that did not fit on
// to the next bucket and is marked, so that lookups follow them there.
//
// Numbers cut to their low bits repeat, so a slot left alone for a very
// long time can look recent again. That costs at most a look at the ring,
// where only a key of the window can match.
class TRecordChecker::TDuplicates {
 public:
  TDuplicates()
      : ring_(kDuplicateWindow), buckets_(kBuckets), overflowed_(kBuckets) {}

  // Takes the record's key and starts fetching the part of the table that
  // Find will read, so that the other checks run while it arrives.
  void Prepare(const TAdifRecord& record, const TStandardRecord* standard) {
    Fill(entry_.Key, record, standard);
    hash_ = Hash(entry_.Key);
    __builtin_prefetch(&buckets_[Home(hash_)]);
  }

  // The line of the same QSO as the prepared one among the recent ones, or
  // 0; then remembers it at line. Of several earlier ones, the latest is
  // named: the new QSO takes its slot.
  std::int64_t Find(std::int64_t line) {
    entry_.Line = line;
    const std::uint32_t tag = static_cast<std::uint32_t>(hash_ >> 32) &
                              kTagMask;
    const std::uint32_t slotValue = tag | Cut(number_);
    std::uint32_t* slot = nullptr;
    std::int64_t earlier = 0;
    std::size_t b = Home(hash_);
    for (;; b = Next(b)) {
      TBucket& bucket = buckets_[b];
      const TLook look = Look(bucket, tag);
      for (unsigned m = look.Matches; m != 0; m &= m - 1) {
        std::uint32_t& candidate = bucket.Slots[std::countr_zero(m)];
        const TEntry& other = ring_[RingPlace(candidate)];
        if (std::memcmp(&other.Key, &entry_.Key, sizeof entry_.Key) == 0) {
          earlier = other.Line;
          slot = &candidate;
          break;
        }
      }
      if (slot == nullptr && look.Free != 0) {
        slot = &bucket.Slots[std::countr_zero(look.Free)];
      }
      if (earlier != 0 || !overflowed_[b]) break;
    }
    // A new QSO whose chain of buckets has no free slot goes on to the next
    // buckets, which are marked on the way.
    for (; slot == nullptr; b = Next(b)) {
      overflowed_[b] = 1;
      const unsigned free = Look(buckets_[Next(b)], tag).Free;
      if (free != 0) slot = &buckets_[Next(b)].Slots[std::countr_zero(free)];
    }
    *slot = slotValue;
    ring_[number_ % kDuplicateWindow] = entry_;
    ++number_;
    return earlier;
  }

 private:
  // What makes two QSOs the same: call sign, date, time, and the band and
  // mode written. The converter writes a band or a mode from one text of its
  // tables for each, so the texts' places tell them apart; for the standard
  // target, those of the standard values.
  static constexpr std::size_t kCallColumns = 11;
  struct TKey {
    char Date[8];
    char Time[4];
    char Call[kCallColumns + 1];  // padded with spaces, as the line holds it
    std::uint64_t Band;  // the places of the texts written, 64 bits wide
    std::uint64_t Mode;  // on every platform
  };
  struct TEntry {
    TKey Key = {};
    std::int64_t Line = 0;
  };

  // A slot: a tag of the hash above, the QSO's number cut to its low bits
  // below.
  static constexpr int kNumberBits = 20;
  static constexpr std::uint32_t kNumberMask = (1u << kNumberBits) - 1;
  static constexpr std::uint32_t kTagMask = ~kNumberMask;
  static_assert(kDuplicateWindow < kNumberMask / 2);
  static constexpr std::size_t kBucketSlots = 16;
  struct alignas(64) TBucket {
    std::uint32_t Slots[kBucketSlots] = {};  // number 0: before the first
  };
  static constexpr std::size_t kBuckets = 2048;  // a power of 2
  static_assert(kBuckets * kBucketSlots >= 3 * kDuplicateWindow);

  static std::size_t Home(std::uint64_t hash) { return hash & (kBuckets - 1); }
  static std::size_t Next(std::size_t bucket) {
    return (bucket + 1) & (kBuckets - 1);
  }
  static std::uint32_t Cut(std::uint64_t number) {
    return static_cast<std::uint32_t>(number) & kNumberMask;
  }

  // How many QSOs the slot's QSO came before the latest one, from the cut
  // numbers: the window's are 0 to kDuplicateWindow - 1.
  std::uint32_t Age(std::uint32_t slot) const {
    return (Cut(number_ - 1) - slot) & kNumberMask;
  }
  // The ring place of a slot's QSO, one of the window.
  std::size_t RingPlace(std::uint32_t slot) const {
    return (number_ - 1 - Age(slot)) % kDuplicateWindow;
  }

  // In a bucket, as a bit for each slot: the QSOs of the window with the
  // tag, and the slots whose QSO has left the window.
  struct TLook {
    unsigned Matches;
    unsigned Free;
  };
  TLook Look(const TBucket& bucket, std::uint32_t tag) const {
    TLook look = {0, 0};
#if defined(__SSE2__)
    const __m128i numbers = _mm_set1_epi32(static_cast<int>(kNumberMask));
    const __m128i tags = _mm_set1_epi32(static_cast<int>(kTagMask));
    const __m128i latest = _mm_set1_epi32(static_cast<int>(Cut(number_ - 1)));
    const __m128i window = _mm_set1_epi32(static_cast<int>(kDuplicateWindow));
    const __m128i wanted = _mm_set1_epi32(static_cast<int>(tag));
    for (std::size_t i = 0; i < kBucketSlots; i += 4) {
      const __m128i slots =
          _mm_load_si128(reinterpret_cast<const __m128i*>(&bucket.Slots[i]));
      const __m128i age =
          _mm_and_si128(_mm_sub_epi32(latest, slots), numbers);
      const __m128i recent = _mm_cmplt_epi32(age, window);
      const __m128i same =
          _mm_cmpeq_epi32(_mm_and_si128(slots, tags), wanted);
      look.Matches |= static_cast<unsigned>(_mm_movemask_ps(
                          _mm_castsi128_ps(_mm_and_si128(recent, same))))
                      << i;
      look.Free |=
          static_cast<unsigned>(_mm_movemask_ps(_mm_castsi128_ps(recent)))
          << i;
    }
    look.Free = ~look.Free & ((1u << kBucketSlots) - 1);
#else
    for (std::size_t i = 0; i < kBucketSlots; ++i) {
      const std::uint32_t slot = bucket.Slots[i];
      const bool recent = Age(slot) < kDuplicateWindow;
      look.Matches |=
          static_cast<unsigned>(recent && (slot & kTagMask) == tag) << i;
      look.Free |= static_cast<unsigned>(!recent) << i;
    }
#endif
    return look;
  }

  static std::uint64_t TextPlace(const TAdifElement& element) {
    return element ? reinterpret_cast<std::uintptr_t>(element->data()) : 0;
  }

  static std::uint64_t TextPlace(std::string_view value) {
    return reinterpret_cast<std::uintptr_t>(value.data());
  }

  static void Fill(TKey& key, const TAdifRecord& record,
                   const TStandardRecord* standard) {
    if (record.QsoDate.size() == sizeof key.Date &&
        record.TimeOn.size() == sizeof key.Time) {
      std::memcpy(key.Date, record.QsoDate.data(), sizeof key.Date);
      std::memcpy(key.Time, record.TimeOn.data(), sizeof key.Time);
    } else {  // a short line: zeros after what it holds
      std::memset(key.Date, 0, sizeof key.Date + sizeof key.Time);
      CopyText(key.Date, record.QsoDate.substr(0, sizeof key.Date));
      CopyText(key.Time, record.TimeOn.substr(0, sizeof key.Time));
    }
    std::memset(key.Call, ' ', kCallColumns);
    key.Call[kCallColumns] = 0;
    CopyText(key.Call, record.Call.substr(0, kCallColumns));
    if (standard == nullptr) {
      key.Band = TextPlace(record.BandElement);
      key.Mode = TextPlace(record.ModeElement);
    } else {
      key.Band = TextPlace(standard->Values[sfBand]);
      key.Mode = TextPlace(standard->Values[sfSubmode].empty()
                               ? standard->Values[sfMode]
                               : standard->Values[sfSubmode]);
    }
  }

  static std::uint64_t Hash(const TKey& key) {
    static_assert(sizeof key == 5 * 8);
    std::uint64_t words[5];
    std::memcpy(words, &key, sizeof key);
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
    std::uint64_t hash = words[0] * kOdd;
    hash = (hash ^ words[1]) * kOdd;
    hash = (hash ^ words[2]) * kOdd;
    hash = (hash ^ words[3]) * kOdd;
    hash = (hash ^ words[4]) * kOdd;
    return hash ^ (hash >> 29);
  }

  TEntry entry_;  // the prepared one
  std::uint64_t hash_ = 0;
  std::vector<TEntry> ring_;
  std::vector<TBucket> buckets_;
  std::vector<unsigned char> overflowed_;  // by bucket: it was once full
  // The next QSO's number; the first is kDuplicateWindow + 1, so that the
  // empty slots (number 0) are none of the window's.
  std::uint64_t number_ = kDuplicateWindow + 1;
};

TRecordChecker::TRecordChecker(TDateOrder order, TReport report)
    : order_(order),
      report_(std::move(report)),
      duplicates_(std::make_unique<TDuplicates>()) {}

TRecordChecker::~TRecordChecker() = default;

// A problem's text is put together in text_, whose room serves every
// problem, so that a log with many costs no allocation for each.
TRecordChecker& TRecordChecker::Say(std::string_view text) {
  text_ += text;
  return *this;
}

TRecordChecker& TRecordChecker::Quote(std::string_view bytes) {
  text_ += "„";
  AppendUtf8FromCp1250(text_, bytes);
  text_ += "”";
  return *this;
}

TRecordChecker& TRecordChecker::Written(const TAdifElement& element,
                                        const char* none, const char* some) {
  if (!element || element->empty()) return Say("; nie zapisano ").Say(none);
  return Say("; zapisano ")
      .Say(some)
      .Say(" ")
      .Say(*element)
      .Say(" z poprzedniego QSO");
}

void TRecordChecker::Report(std::int64_t line) {
  ++problems_;
  report_(line, text_);
  text_.clear();
}

void TRecordChecker::Check(std::int64_t line, std::string_view recordLine,
                           const TAdifRecord& record,
                           const TStandardRecord* standard) {
  if (!record.Call.empty()) duplicates_->Prepare(record, standard);
  const int p1 = TwoDigits(recordLine, 0);  // columns 1-2
  const int p2 = TwoDigits(recordLine, 3);  // 4-5
  const int p3 = TwoDigits(recordLine, 6);  // 7-8
  const bool fits[] = {IsCalendarDate(p1, p2, p3),   // dfDDMMRR
                       IsCalendarDate(p2, p1, p3),   // dfMMDDRR
                       IsCalendarDate(p3, p2, p1)};  // dfRRMMDD
  fits_[dfDDMMRR] &= fits[dfDDMMRR];
  fits_[dfMMDDRR] &= fits[dfMMDDRR];
  fits_[dfRRMMDD] &= fits[dfRRMMDD];
  if (!fits[order_]) {
    Say("data ")
        .Quote(Columns(recordLine, kDateFirst, kDateLast))
        .Say(" nie jest datą kalendarzową w kolejności ")
        .Say(kOrderNames[order_])
        .Report(line);
  }
  if (!IsTime(record.TimeOn)) {
    Say("godzina ")
        .Quote(record.TimeOn)
        .Say(" nie jest godziną w postaci GGMM (0000–2359)")
        .Report(line);
  }
  if (record.FrequencyFound == TAdifRecord::ffNotANumber ||
      record.FrequencyFound == TAdifRecord::ffNoBand) {
    const std::string_view frequency =
        TrimLeadingSpaces(Columns(recordLine, kFrequencyFirst, kFrequencyLast));
    Say("częstotliwość ");
    if (record.FrequencyFound == TAdifRecord::ffNotANumber) {
      Quote(frequency).Say(" nie jest liczbą");
    } else {
      AppendUtf8FromCp1250(text_, frequency);
      Say(" MHz nie leży w żadnym paśmie");
    }
    if (standard == nullptr) {
      Written(record.BandElement, kBand.None, kBand.Some);
    } else if (record.FrequencyFound == TAdifRecord::ffNotANumber) {
      Say("; nie zapisano częstotliwości ani pasma");
    } else {
      Say("; nie zapisano pasma");
    }
    Report(line);
  }
  const std::string_view mode = Column(recordLine, kModeLetter);
  if (!record.ModeKnown && !mode.empty() && mode != " ") {
    Say("nieznany rodzaj emisji ").Quote(mode);
    if (standard == nullptr) {
      Written(record.ModeElement, kMode.None, kMode.Some);
    } else if (standard->Values[sfMode].empty()) {
      Written(std::nullopt, kMode.None, kMode.Some);
    } else {
      std::string written(standard->Values[sfMode]);
      if (!standard->Values[sfSubmode].empty()) {
        written += " (";
        written += standard->Values[sfSubmode];
        written += ")";
      }
      Written(std::string_view(written), kMode.None, kMode.Some);
    }
    Report(line);
  }
  const std::string_view sent = Column(recordLine, kQslSentLetter);
  if (!record.QslSentKnown && !sent.empty() && sent != " ") {
    Say("nieznany stan wysłania QSL ").Quote(sent).Report(line);
  }
  if (record.Call.empty()) {
    Say("brak znaku wywoławczego").Report(line);
  } else if (!IsCallSign(record.Call)) {
    Say("znak wywoławczy ")
        .Quote(record.Call)
        .Say(" zawiera znaki inne niż litery, cyfry i „/”")
        .Report(line);
  }
  std::string_view locator = Columns(recordLine, kLocatorFirst, kLocatorLast);
  if (locator.empty() || locator.back() == ' ') {
    locator = TrimTrailingSpaces(locator);
  }
  if (!locator.empty() && !IsLocator(locator)) {
    Say("lokator ")
        .Quote(locator)
        .Say(" nie jest lokatorem o 2, 4 lub 6 znakach (np. KO02MD)")
        .Say(standard != nullptr ? "; nie zapisano lokatora" : "")
        .Report(line);
  }
  if (standard != nullptr) CheckAscii(line, *standard);
  if (!record.Call.empty()) {
    if (const std::int64_t earlier = duplicates_->Find(line)) {
      Say("to samo QSO (znak, data, godzina, pasmo i emisja) co w wierszu ")
          .Say(std::to_string(earlier))
          .Report(line);
    }
  }
}

// A text of the ADI file whose byte has no ASCII form, written there as "?".
void TRecordChecker::CheckAscii(std::int64_t line,
                                const TStandardRecord& standard) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (std::size_t field = 0; field < kStandardFields; ++field) {
    const std::string_view value = standard.Values[field];
    const std::size_t at = FindByteWithoutAscii(value);
    if (at == std::string_view::npos) continue;
    const auto byte = static_cast<unsigned char>(value[at]);
    const char hex[] = {'0', 'x', kHex[byte >> 4], kHex[byte & 15]};
    Say("bajt ")
        .Say(std::string_view(hex, sizeof hex))
        .Say(" w polu ")
        .Say(kStandardFieldNames[field].Name)
        .Say(" ")
        .Quote(value)
        .Say(" nie ma odpowiednika w ASCII; w pliku ADI zapisano w jego "
             "miejscu „?”")
        .Report(line);
  }
}

std::string TRecordChecker::DateOrderAdvice() const {
  if (fits_[order_]) return {};
  std::vector<const char*> fitting;
  for (const TDateOrder order : {dfDDMMRR, dfMMDDRR, dfRRMMDD}) {
    if (order != order_ && fits_[order]) fitting.push_back(kOrderNames[order]);
  }
  if (fitting.empty()) return {};
  std::string advice = "Wszystkie daty są poprawne w kolejności ";
  advice += fitting[0];
  if (fitting.size() > 1) {
    advice += " i w kolejności ";
    advice += fitting[1];
  }
  return advice + ".";
}

std::string ProblemCount(std::int64_t count) {
  const std::int64_t ones = count % 10, tens = count % 100;
  const char* word = "problemów";
  if (count == 1) {
    word = "problem";
  } else if (ones >= 2 && ones <= 4 && (tens < 12 || tens > 14)) {
    word = "problemy";
  }
  return std::to_string(count) + " " + word;
}

}  // namespace pelkonv

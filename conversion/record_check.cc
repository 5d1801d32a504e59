#include "conversion/record_check.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

#include "conversion/byte_text.h"
#include "conversion/cp1250.h"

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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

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

// Two digits at text's first two bytes, or -1 (also for a shorter text).
int TwoDigits(std::string_view text) {
  if (text.size() < 2 || !IsDigit(text[0]) || !IsDigit(text[1])) return -1;
  return (text[0] - '0') * 10 + (text[1] - '0');
}

// For a day and a month of two digits each: whether they make a date in
// every year (kAlways), only in leap years (kLeapOnly: February 29) or never.
enum : unsigned char { kNever, kAlways, kLeapOnly };
constexpr auto kDayMonth = [] {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::array<std::array<unsigned char, 100>, 100> table{};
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
// calendar date; each is -1 when it is no number.
inline bool IsCalendarDate(int day, int month, int year) {
  if ((day | month | year) < 0) return false;
  const unsigned char fits =
      kDayMonth[static_cast<std::size_t>(day)][static_cast<std::size_t>(month)];
  if (fits != kLeapOnly) return fits == kAlways;
  const int fullYear = (year > 50 ? 1900 : 2000) + year;
  return fullYear % 4 == 0 && (fullYear % 100 != 0 || fullYear % 400 == 0);
}

bool IsTime(std::string_view time) {
  if (time.size() != 4) return false;
  const int hours = TwoDigits(time), minutes = TwoDigits(time.substr(2));
  return hours >= 0 && hours <= 23 && minutes >= 0 && minutes <= 59;
}

bool IsCallSign(std::string_view call) {
  for (const char c : call) {
    if (!kCallBytes[static_cast<unsigned char>(c)]) return false;
  }
  return true;
}

// A Maidenhead locator of 2, 4 or 6 characters: field letters A-R, square
// digits, subsquare letters A-X, either case. Which bytes each pair of
// positions takes:
constexpr auto kLocatorBytes = [] {
  std::array<std::array<bool, 256>, 3> table{};
  for (int c = 0; c < 256; ++c) {
    const int upper = c >= 'a' && c <= 'z' ? c - 32 : c;
    const auto at = static_cast<std::size_t>(c);
    table[0][at] = upper >= 'A' && upper <= 'R';
    table[1][at] = c >= '0' && c <= '9';
    table[2][at] = upper >= 'A' && upper <= 'X';
  }
  return table;
}();

bool IsLocator(std::string_view locator) {
  if (locator.size() != 2 && locator.size() != 4 && locator.size() != 6) {
    return false;
  }
  for (std::size_t i = 0; i < locator.size(); ++i) {
    if (!kLocatorBytes[i / 2][static_cast<unsigned char>(locator[i])]) {
      return false;
    }
  }
  return true;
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
// makes two of them the same. A ring holds their keys; a table of slots,
// open to linear probing, holds their places in the ring beside a tag of
// 16 bits of their hash, so that a lookup reads the ring only when the tag
// matches and the table stays small enough for the processor's cache. A
// slot whose place the ring has given to a newer key finds at most that
// key, so it does no harm; the table is rebuilt from the ring once per
// window, which keeps it at most about 60 % full.
class TRecordChecker::TDuplicates {
 public:
  TDuplicates() : ring_(kDuplicateWindow), slots_(kSlots, kEmpty) {}

  // The line of the same QSO among the recent ones, or 0; then remembers
  // this one at line.
  std::int64_t Find(const TAdifRecord& record, std::int64_t line) {
    TEntry entry;
    Fill(entry.Key, record);
    entry.Line = line;
    entry.Hash = Hash(entry.Key);
    const std::uint64_t hash = entry.Hash;
    const std::uint32_t tag = Tag(hash);
    std::size_t slot = hash & (kSlots - 1);
    std::int64_t earlier = 0;
    for (; slots_[slot] != kEmpty; slot = (slot + 1) & (kSlots - 1)) {
      if ((slots_[slot] & kTagMask) != tag) continue;
      const TEntry& other = ring_[slots_[slot] & kIndexMask];
      if (other.Line != 0 &&
          std::memcmp(&other.Key, &entry.Key, sizeof entry.Key) == 0) {
        earlier = other.Line;
        break;  // this slot takes the newer one
      }
    }
    if (++sinceRebuild_ == kDuplicateWindow) {
      Rebuild();
      slot = FreeSlot(hash);
    }
    // The oldest QSO of the window gives its place to this one.
    ring_[next_] = entry;
    slots_[slot] = tag | next_;
    next_ = (next_ + 1) % kDuplicateWindow;
    return earlier;
  }

 private:
  // What makes two QSOs the same: call sign, date, time, and the band and
  // mode written, which are rows of the converter's tables, so their texts'
  // places tell them apart.
  static constexpr std::size_t kCallColumns = 11;
  struct TKey {
    char Date[8];
    char Time[4];
    char Call[kCallColumns + 1];  // the last byte stays 0
    std::uint64_t Band;  // the places of the texts written, 64 bits wide
    std::uint64_t Mode;  // on every platform
  };
  struct TEntry {
    TKey Key = {};
    std::uint64_t Hash = 0;
    std::int64_t Line = 0;  // 0: no record yet
  };
  static constexpr std::size_t kSlots = 1 << 15;  // a power of 2
  static constexpr std::uint32_t kIndexMask = 0xFFFF;
  static constexpr std::uint32_t kTagMask = ~kIndexMask;
  static constexpr std::uint32_t kEmpty = kIndexMask;  // no ring place
  static_assert(kDuplicateWindow < kIndexMask);

  static std::uint32_t Tag(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash >> 32) & kTagMask;
  }

  static std::uint64_t Place(const TAdifElement& element) {
    return element ? reinterpret_cast<std::uintptr_t>(element->data()) : 0;
  }

  static void Put(char* out, std::size_t size, std::string_view text) {
    CopyText(out, text.substr(0, size));
  }

  // The call sign padded with spaces to its 11 columns, as a full line
  // holds it, so that it is copied from there at once.
  static void Fill(TKey& key, const TAdifRecord& record) {
    const std::string_view call = record.Call;
    if (record.QsoDate.size() == sizeof key.Date &&
        record.TimeOn.size() == sizeof key.Time) {
      std::memcpy(key.Date, record.QsoDate.data(), sizeof key.Date);
      std::memcpy(key.Time, record.TimeOn.data(), sizeof key.Time);
    } else {
      Put(key.Date, sizeof key.Date, record.QsoDate);
      Put(key.Time, sizeof key.Time, record.TimeOn);
    }
    std::memset(key.Call, ' ', kCallColumns);
    CopyText(key.Call, call.substr(0, kCallColumns));
    key.Band = Place(record.BandElement);
    key.Mode = Place(record.ModeElement);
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

  std::size_t FreeSlot(std::uint64_t hash) const {
    std::size_t slot = hash & (kSlots - 1);
    while (slots_[slot] != kEmpty) slot = (slot + 1) & (kSlots - 1);
    return slot;
  }

  // Only the records in the ring stay in the table, but for the oldest,
  // whose place the caller gives to a new one.
  void Rebuild() {
    sinceRebuild_ = 0;
    std::fill(slots_.begin(), slots_.end(), kEmpty);
    for (std::uint32_t index = 0; index < ring_.size(); ++index) {
      if (index == next_ || ring_[index].Line == 0) continue;
      const std::uint64_t hash = ring_[index].Hash;
      slots_[FreeSlot(hash)] = Tag(hash) | index;
    }
  }

  std::vector<TEntry> ring_;
  std::vector<std::uint32_t> slots_;
  std::uint32_t next_ = 0;
  std::size_t sinceRebuild_ = 0;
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
                           const TAdifRecord& record) {
  const int p1 = TwoDigits(Columns(recordLine, 1, 2));
  const int p2 = TwoDigits(Columns(recordLine, 4, 5));
  const int p3 = TwoDigits(Columns(recordLine, 7, 8));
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
    Written(record.BandElement, kBand.None, kBand.Some).Report(line);
  }
  const std::string_view mode = Column(recordLine, kModeLetter);
  if (!record.ModeKnown && !mode.empty() && mode != " ") {
    Say("nieznany rodzaj emisji ")
        .Quote(mode)
        .Written(record.ModeElement, kMode.None, kMode.Some)
        .Report(line);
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
        .Report(line);
  }
  if (!record.Call.empty()) {
    if (const std::int64_t earlier = duplicates_->Find(record, line)) {
      Say("to samo QSO (znak, data, godzina, pasmo i emisja) co w wierszu ")
          .Say(std::to_string(earlier))
          .Report(line);
    }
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

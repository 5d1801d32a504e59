#include "conversion/record_check.h"

#include <algorithm>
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

// "„text”", the export's bytes decoded.
std::string Quoted(std::string_view bytes) {
  return "„" + Utf8FromCp1250(bytes) + "”";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// A two-digit number, or -1.
int TwoDigits(std::string_view text) {
  if (text.size() != 2 || !IsDigit(text[0]) || !IsDigit(text[1])) return -1;
  return (text[0] - '0') * 10 + (text[1] - '0');
}

// Whether day, month and year (two digits, of the 1900s after "50") make a
// calendar date.
bool IsCalendarDate(std::string_view day, std::string_view month,
                    std::string_view year) {
  const int d = TwoDigits(day), m = TwoDigits(month), y = TwoDigits(year);
  if (d < 1 || m < 1 || m > 12 || y < 0) return false;
  const int fullYear = (y > 50 ? 1900 : 2000) + y;
  const bool leap =
      fullYear % 4 == 0 && (fullYear % 100 != 0 || fullYear % 400 == 0);
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return d <= kDays[m - 1] + (m == 2 && leap ? 1 : 0);
}

// Whether the three date parts make a calendar date in order.
bool FitsOrder(std::string_view line, TDateOrder order) {
  const std::string_view p1 = Columns(line, 1, 2);
  const std::string_view p2 = Columns(line, 4, 5);
  const std::string_view p3 = Columns(line, 7, 8);
  switch (order) {
    case dfDDMMRR:
      return IsCalendarDate(p1, p2, p3);
    case dfMMDDRR:
      return IsCalendarDate(p2, p1, p3);
    case dfRRMMDD:
      return IsCalendarDate(p3, p2, p1);
  }
  return false;
}

bool IsTime(std::string_view time) {
  return time.size() == 4 && TwoDigits(time.substr(0, 2)) >= 0 &&
         TwoDigits(time.substr(0, 2)) <= 23 &&
         TwoDigits(time.substr(2, 2)) >= 0 &&
         TwoDigits(time.substr(2, 2)) <= 59;
}

bool IsCallSign(std::string_view call) {
  for (const char c : call) {
    if (!IsLetter(c) && !IsDigit(c) && c != '/') return false;
  }
  return true;
}

// A Maidenhead locator of 2, 4 or 6 characters: field letters A-R, square
// digits, subsquare letters A-X, either case.
bool IsLocator(std::string_view locator) {
  if (locator.size() != 2 && locator.size() != 4 && locator.size() != 6) {
    return false;
  }
  for (std::size_t i = 0; i < locator.size(); ++i) {
    const char c = locator[i];
    const char upper = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    const bool ok = i < 2   ? upper >= 'A' && upper <= 'R'
                    : i < 4 ? IsDigit(c)
                            : upper >= 'A' && upper <= 'X';
    if (!ok) return false;
  }
  return true;
}

// What a record wrote instead of the value its own columns did not give.
std::string Written(const TAdifElement& element, const char* what) {
  if (!element || element->empty()) {
    return std::string("; nie zapisano ") + what;
  }
  return std::string("; zapisano ") + what + " " + std::string(*element) +
         " z poprzedniego QSO";
}

}  // namespace

// The QSOs of the last kDuplicateWindow records, found by a hash of what
// makes two of them the same. A ring holds their keys; a table of slots,
// open to linear probing, holds their places in the ring. A slot whose
// place the ring has given to a newer key finds at most that key, so it
// does no harm; the table is rebuilt from the ring once per window, which
// keeps it at most a third full.
class TRecordChecker::TDuplicates {
 public:
  TDuplicates() : keys_(kDuplicateWindow), slots_(kSlots, kEmpty) {}

  // The line of the same QSO among the recent ones, or 0; then remembers
  // this one at line.
  std::int64_t Find(const TAdifRecord& record, std::int64_t line) {
    TKey key;
    Fill(key, record);
    const std::uint64_t hash = Hash(key);
    std::size_t slot = hash & (kSlots - 1);
    std::int64_t earlier = 0;
    for (; slots_[slot] != kEmpty; slot = (slot + 1) & (kSlots - 1)) {
      TKey& other = keys_[slots_[slot]];
      if (other.Hash == hash && SameQso(other, key)) {
        earlier = other.Line;
        break;
      }
    }
    if (++sinceRebuild_ == kDuplicateWindow) Rebuild();
    const std::uint32_t index = next_;
    next_ = (next_ + 1) % kDuplicateWindow;
    key.Hash = hash;
    key.Line = line;
    keys_[index] = key;
    if (earlier == 0) {
      slot = hash & (kSlots - 1);
      while (slots_[slot] != kEmpty) slot = (slot + 1) & (kSlots - 1);
    }
    slots_[slot] = index;
    return earlier;
  }

 private:
  // Call sign, date, time, band and mode, each cut to what the columns can
  // hold.
  struct TKey {
    std::uint64_t Hash = 0;
    std::int64_t Line = 0;
    std::uint8_t Size = 0;
    char Bytes[40] = {};
  };
  static constexpr std::size_t kSlots = 1 << 16;  // a power of 2
  static constexpr std::uint32_t kEmpty = ~0u;

  static void Fill(TKey& key, const TAdifRecord& record) {
    const std::string_view parts[] = {
        record.Call, record.QsoDate, record.TimeOn,
        record.BandElement.value_or(""), record.ModeElement.value_or("")};
    for (const std::string_view part : parts) {
      const std::size_t size =
          std::min<std::size_t>(part.size(), sizeof key.Bytes - key.Size - 1);
      std::memcpy(key.Bytes + key.Size, part.data(), size);
      key.Size = static_cast<std::uint8_t>(key.Size + size);
      key.Bytes[key.Size++] = '\0';  // parts stay apart
    }
  }

  static std::uint64_t Hash(const TKey& key) {
    std::uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (std::size_t i = 0; i < key.Size; ++i) {
      hash = (hash ^ static_cast<unsigned char>(key.Bytes[i])) *
             1099511628211ull;
    }
    return hash;
  }

  static bool SameQso(const TKey& a, const TKey& b) {
    return a.Size == b.Size && std::memcmp(a.Bytes, b.Bytes, a.Size) == 0;
  }

  // Only the records in the ring stay in the table.
  void Rebuild() {
    sinceRebuild_ = 0;
    std::fill(slots_.begin(), slots_.end(), kEmpty);
    for (std::uint32_t index = 0; index < keys_.size(); ++index) {
      if (keys_[index].Line == 0) continue;
      std::size_t slot = keys_[index].Hash & (kSlots - 1);
      while (slots_[slot] != kEmpty) slot = (slot + 1) & (kSlots - 1);
      slots_[slot] = index;
    }
  }

  std::vector<TKey> keys_;  // the ring
  std::vector<std::uint32_t> slots_;
  std::uint32_t next_ = 0;
  std::size_t sinceRebuild_ = 0;
};

TRecordChecker::TRecordChecker(TDateOrder order, TReport report)
    : order_(order),
      report_(std::move(report)),
      duplicates_(std::make_unique<TDuplicates>()) {}

TRecordChecker::~TRecordChecker() = default;

void TRecordChecker::Report(std::int64_t line, std::string text) {
  ++problems_;
  report_(line, std::move(text));
}

void TRecordChecker::Check(std::int64_t line, std::string_view recordLine,
                           const TAdifRecord& record) {
  for (const TDateOrder order : {dfDDMMRR, dfMMDDRR, dfRRMMDD}) {
    const bool fits = FitsOrder(recordLine, order);
    fits_[order] = fits_[order] && fits;
    if (order == order_ && !fits) {
      Report(line, "data " + Quoted(Columns(recordLine, kDateFirst, kDateLast)) +
                       " nie jest datą kalendarzową w kolejności " +
                       kOrderNames[order_]);
    }
  }
  if (!IsTime(record.TimeOn)) {
    Report(line, "godzina " + Quoted(record.TimeOn) +
                     " nie jest godziną w postaci GGMM (0000–2359)");
  }
  const std::string_view frequency = TrimLeadingSpaces(
      Columns(recordLine, kFrequencyFirst, kFrequencyLast));
  switch (record.FrequencyFound) {
    case TAdifRecord::ffNotANumber:
      Report(line, "częstotliwość " + Quoted(frequency) + " nie jest liczbą" +
                       Written(record.BandElement, "pasma"));
      break;
    case TAdifRecord::ffNoBand:
      Report(line, "częstotliwość " + Utf8FromCp1250(frequency) +
                       " MHz nie leży w żadnym paśmie" +
                       Written(record.BandElement, "pasma"));
      break;
    case TAdifRecord::ffBlank:
    case TAdifRecord::ffBand:
      break;
  }
  const std::string_view mode = Column(recordLine, kModeLetter);
  if (!record.ModeKnown && !mode.empty() && mode != " ") {
    Report(line, "nieznany rodzaj emisji " + Quoted(mode) +
                     Written(record.ModeElement, "emisji"));
  }
  const std::string_view sent = Column(recordLine, kQslSentLetter);
  if (!record.QslSentKnown && !sent.empty() && sent != " ") {
    Report(line, "nieznany stan wysłania QSL " + Quoted(sent));
  }
  if (record.Call.empty()) {
    Report(line, "brak znaku wywoławczego");
  } else if (!IsCallSign(record.Call)) {
    Report(line, "znak wywoławczy " + Quoted(record.Call) +
                     " zawiera znaki inne niż litery, cyfry i „/”");
  }
  const std::string_view locator =
      TrimTrailingSpaces(Columns(recordLine, kLocatorFirst, kLocatorLast));
  if (!locator.empty() && !IsLocator(locator)) {
    Report(line, "lokator " + Quoted(locator) +
                     " nie jest lokatorem o 2, 4 lub 6 znakach (np. KO02MD)");
  }
  if (!record.Call.empty()) {
    if (const std::int64_t earlier = duplicates_->Find(record, line)) {
      Report(line, "to samo QSO (znak, data, godzina, pasmo i emisja) co w "
                   "wierszu " +
                       std::to_string(earlier));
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

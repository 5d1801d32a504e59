#include "conversion/qso/qso_reader.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "conversion/export/locator.h"
#include "conversion/export/record_columns.h"
#include "conversion/qso/calendar.h"
#include "conversion/text/byte_text.h"

namespace pelkonv {

namespace {

// What each byte is to a call sign: allowed (letters, digits, "/"), a
// letter, a digit.
enum : unsigned char { kAllowed = 1, kLetter = 2, kDigit = 4 };
constexpr std::array<unsigned char, 256> kCallBytes = [] {
  std::array<unsigned char, 256> table{};
  for (int c = 0; c < 256; ++c) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    table[static_cast<std::size_t>(c)] = static_cast<unsigned char>(
        (letter || digit || c == '/' ? kAllowed : 0) |
        (letter ? kLetter : 0) | (digit ? kDigit : 0));
  }
  return table;
}();

}  // namespace

TCallFound JudgeCall(std::string_view call) {
  if (call.empty()) return cfNone;
  unsigned all = kAllowed;
  unsigned some = 0;
  for (const char c : call) {
    const unsigned bits = kCallBytes[static_cast<unsigned char>(c)];
    all &= bits;
    some |= bits;
  }
  if (all == 0) return cfBadBytes;
  if ((some & kLetter) == 0) return cfNoLetter;
  if ((some & kDigit) == 0) return cfNoDigit;
  return cfCallSign;
}

namespace {

// Whether the eight bytes of one date, YYYYMMDD, order after another's:
// compared as numbers whose first byte is the highest.
bool Later(const char* date, const char* other) {
  std::uint64_t a, b;
  std::memcpy(&a, date, 8);
  std::memcpy(&b, other, 8);
  if constexpr (std::endian::native == std::endian::little) {
    a = __builtin_bswap64(a);
    b = __builtin_bswap64(b);
  }
  return a > b;
}

std::string_view TrimColumns(std::string_view text) {
  return TrimLeadingSpaces(TrimTrailingSpaces(text));
}

// The columns of a record line that the QSO keeps only as values read from
// them.
struct TOtherColumns {
  std::string_view DateParts[3];  // columns 1-2, 4-5 and 7-8
  std::string_view ManagerMark;   // 59-60
  std::string_view QslRcvdMark;   // 82
};

// Columns of a line: in a line that holds them all (most do) at fixed
// places, without a test of its length.
template <bool kWhole>
std::string_view At(std::string_view line, TColumns columns) {
  if constexpr (kWhole) {
    return {line.data() + columns.First - 1, columns.Last - columns.First + 1};
  } else {
    return Cut(line, columns);
  }
}

// Cuts every column once.
template <bool kWhole>
void CutColumns(std::string_view line, TQso& qso, TOtherColumns& other) {
  qso.DateColumns = At<kWhole>(line, {1, 8});
  other.DateParts[0] = At<kWhole>(line, kDatePart1);
  other.DateParts[1] = At<kWhole>(line, kDatePart2);
  other.DateParts[2] = At<kWhole>(line, kDatePart3);
  qso.TimeColumns = At<kWhole>(line, kTimeOn);
  qso.FrequencyColumns = At<kWhole>(line, kFrequency);
  qso.CallColumns = At<kWhole>(line, kCall);
  qso.ModeColumn = At<kWhole>(line, {kModeLetter, kModeLetter});
  qso.RstRcvd = At<kWhole>(line, kRstRcvd);
  qso.RstSent = At<kWhole>(line, kRstSent);
  qso.NameColumns = At<kWhole>(line, kName);
  other.ManagerMark = At<kWhole>(line, kManagerMark);
  qso.QthColumns = At<kWhole>(line, kQth);
  qso.ManagerColumns = At<kWhole>(line, kManager);
  qso.LocatorColumns = At<kWhole>(line, kLocator);
  other.QslRcvdMark = At<kWhole>(line, {kQslRcvdMark, kQslRcvdMark});
  qso.QslSentColumn = At<kWhole>(line, {kQslSentLetter, kQslSentLetter});
}

// Whether a two-digit year orders after "50" in byte order (unsigned
// bytes; of a text cut short, the shorter is the smaller).
bool AfterFifty(std::string_view year) {
  if (year.size() != 2) return year > std::string_view("50");
  const auto tens = static_cast<unsigned char>(year[0]);
  return tens > '5' || (tens == '5' && static_cast<unsigned char>(year[1]) > '0');
}

// Day, month and year (with its century) from the three date parts.
void ReadDate(const TOtherColumns& other, TDateOrder order, TQso& qso) {
  const std::string_view* parts = other.DateParts;
  std::string_view day = parts[0], month = parts[1], year = parts[2];
  switch (order) {
    case dfDDMMRR: break;
    case dfMMDDRR: day = parts[1]; month = parts[0]; break;
    case dfRRMMDD: year = parts[0]; day = parts[2]; break;
  }
  qso.Day = day;
  qso.Month = month;
  // Two-digit years after "50" are of the 1900s.
  char* const begin = qso.DateBytes;
  char* end = CopyText(begin, AfterFifty(year) ? "19" : "20");
  end = CopyText(end, year);
  qso.Year = std::string_view(begin, static_cast<std::size_t>(end - begin));
  end = CopyText(end, month);
  end = CopyText(end, day);
  qso.Date = std::string_view(begin, static_cast<std::size_t>(end - begin));
}

// The time on, with a space in its first column read as "0".
void ReadTime(TQso& qso) {
  const std::string_view time = qso.TimeColumns;
  qso.Time = time;
  if (!time.empty() && time.front() == ' ') {
    const std::size_t size = time.copy(qso.TimeBytes, sizeof qso.TimeBytes);
    qso.TimeBytes[0] = '0';
    qso.Time = std::string_view(qso.TimeBytes, size);
  }
  qso.TimeValid = IsTime(qso.Time);
}

void ReadFrequency(TQsoCarried& carried, TQso& qso) {
  qso.Frequency = TrimLeadingSpaces(qso.FrequencyColumns);
  qso.FrequencyFound = fqBlank;
  qso.Band = nullptr;
  if (const auto frequency = ParseMhz(qso.FrequencyColumns)) {
    const TBand* band = carried.LastBand;
    if (band == nullptr || *frequency < band->Lower ||
        *frequency > band->Upper) {
      band = BandOfFrequency(*frequency);
    }
    qso.FrequencyFound = fqNoBand;
    if (band != nullptr) {
      carried.LastBand = band;
      qso.Band = band;
      qso.FrequencyFound = fqBand;
    }
  } else if (!qso.Frequency.empty()) {
    qso.FrequencyFound = fqNotANumber;
  }
}

// Whether a one-byte column holds a letter that is no blank: neither beyond
// the line's end nor a space.
bool IsLetter(std::string_view column) {
  return !column.empty() && column.front() != ' ';
}

}  // namespace

void ReadQso(std::string_view line, TDateOrder order, std::string_view today,
             TQsoCarried& carried, TQso& qso) {
  TOtherColumns other;
  if (line.size() >= kQslSentLetter) {
    CutColumns<true>(line, qso, other);
  } else {
    CutColumns<false>(line, qso, other);
  }

  ReadDate(other, order, qso);
  qso.DateFits = static_cast<unsigned char>(DateFits(line));
  qso.DateValid = (qso.DateFits >> order & 1) != 0;
  qso.DateInFuture = qso.DateValid && today.size() == qso.Date.size() &&
                     Later(qso.Date.data(), today.data());
  ReadTime(qso);
  ReadFrequency(carried, qso);

  qso.CallText = TrimTrailingSpaces(qso.CallColumns);
  qso.Call = TrimLeadingSpaces(qso.CallText);
  qso.CallFound = JudgeCall(qso.Call);

  qso.OwnMode = ModeOfLetter(qso.ModeColumn);
  if (qso.OwnMode != nullptr) carried.Mode = qso.OwnMode;
  qso.Mode = carried.Mode;
  qso.ModeUnknown = qso.OwnMode == nullptr && IsLetter(qso.ModeColumn);

  qso.Name = TrimColumns(qso.NameColumns);
  const std::string_view mark = other.ManagerMark;
  qso.ViaManager = mark.size() == 2 && mark[0] == 'V' && mark[1] == '.';
  qso.Qth = qso.ViaManager ? std::string_view() : TrimColumns(qso.QthColumns);

  qso.LocatorText = TrimTrailingSpaces(qso.LocatorColumns);
  qso.Locator = TrimLeadingSpaces(qso.LocatorText);
  qso.LocatorValid = IsLocator(qso.Locator);

  qso.QslReceived = !other.QslRcvdMark.empty() && other.QslRcvdMark[0] == '+';
  qso.OwnQslSent = QslSentOfLetter(qso.QslSentColumn);
  if (qso.OwnQslSent != nullptr) carried.QslSent = qso.OwnQslSent;
  qso.QslSent = carried.QslSent;
  qso.QslSentUnknown =
      qso.OwnQslSent == nullptr && IsLetter(qso.QslSentColumn);
}

}  // namespace pelkonv

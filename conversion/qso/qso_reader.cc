#include "conversion/qso/qso_reader.h"

#include <array>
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

std::string_view Trim(std::string_view text) {
  return TrimLeadingSpaces(TrimTrailingSpaces(text));
}

// Day, month and year (with its century) from the three date parts.
void ReadDate(std::string_view line, TDateOrder order, TQso& qso) {
  qso.DateColumns = Columns(line, 1, 8);
  const std::string_view p1 = Cut(line, kDatePart1);
  const std::string_view p2 = Cut(line, kDatePart2);
  const std::string_view p3 = Cut(line, kDatePart3);
  std::string_view day = p1, month = p2, year = p3;
  switch (order) {
    case dfDDMMRR: break;
    case dfMMDDRR: day = p2; month = p1; break;
    case dfRRMMDD: year = p1; day = p3; break;
  }
  qso.Day = day;
  qso.Month = month;
  // Two-digit years after "50" (in byte order) are of the 1900s.
  char* const begin = qso.DateBytes;
  char* end = CopyText(begin, year > std::string_view("50") ? "19" : "20");
  end = CopyText(end, year);
  qso.Year = std::string_view(begin, static_cast<std::size_t>(end - begin));
  end = CopyText(end, month);
  end = CopyText(end, day);
  qso.Date = std::string_view(begin, static_cast<std::size_t>(end - begin));
  qso.DateFits = static_cast<unsigned char>(DateFits(line));
}

// The time on, with a space in its first column read as "0".
void ReadTime(std::string_view line, TQso& qso) {
  const std::string_view time = Cut(line, kTimeOn);
  qso.TimeColumns = time;
  qso.Time = time;
  if (!time.empty() && time.front() == ' ') {
    const std::size_t size = time.copy(qso.TimeBytes, sizeof qso.TimeBytes);
    qso.TimeBytes[0] = '0';
    qso.Time = std::string_view(qso.TimeBytes, size);
  }
  qso.TimeValid = IsTime(qso.Time);
}

}  // namespace

void ReadQso(std::string_view line, TDateOrder order, std::string_view today,
             TQsoCarried& carried, TQso& qso) {
  ReadDate(line, order, qso);
  qso.DateValid = (qso.DateFits >> order & 1) != 0;
  qso.DateInFuture = qso.DateValid && today.size() == qso.Date.size() &&
                     std::memcmp(qso.Date.data(), today.data(), today.size()) > 0;
  ReadTime(line, qso);

  qso.FrequencyColumns = Cut(line, kFrequency);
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

  qso.CallColumns = Cut(line, kCall);
  qso.CallText = TrimTrailingSpaces(qso.CallColumns);
  qso.Call = TrimLeadingSpaces(qso.CallText);
  qso.CallFound = JudgeCall(qso.Call);

  qso.ModeColumn = Column(line, kModeLetter);
  qso.OwnMode = ModeOfLetter(qso.ModeColumn);
  if (qso.OwnMode != nullptr) carried.Mode = qso.OwnMode;
  qso.Mode = carried.Mode;
  qso.ModeUnknown = qso.OwnMode == nullptr && !qso.ModeColumn.empty() &&
                    qso.ModeColumn != " ";

  qso.RstRcvd = Cut(line, kRstRcvd);
  qso.RstSent = Cut(line, kRstSent);
  qso.NameColumns = Cut(line, kName);
  qso.Name = Trim(qso.NameColumns);

  qso.ViaManager = Cut(line, kManagerMark) == "V.";
  qso.QthColumns = Cut(line, kQth);
  qso.ManagerColumns = Cut(line, kManager);
  qso.Qth = qso.ViaManager ? std::string_view() : Trim(qso.QthColumns);

  qso.LocatorColumns = Cut(line, kLocator);
  qso.LocatorText = TrimTrailingSpaces(qso.LocatorColumns);
  qso.Locator = TrimLeadingSpaces(qso.LocatorText);
  qso.LocatorValid = IsLocator(qso.Locator);

  qso.QslReceived = Column(line, kQslRcvdMark) == "+";
  qso.QslSentColumn = Column(line, kQslSentLetter);
  qso.OwnQslSent = QslSentOfLetter(qso.QslSentColumn);
  if (qso.OwnQslSent != nullptr) carried.QslSent = qso.OwnQslSent;
  qso.QslSent = carried.QslSent;
  qso.QslSentUnknown = qso.OwnQslSent == nullptr &&
                       !qso.QslSentColumn.empty() && qso.QslSentColumn != " ";
}

}  // namespace pelkonv

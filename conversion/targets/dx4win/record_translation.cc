#include "conversion/targets/dx4win/record_translation.h"

#include <array>

#include "conversion/export/band_plan.h"
#include "conversion/text/byte_text.h"
#include "conversion/export/record_columns.h"

namespace pelkonv {

namespace {

struct TModeRow {
  char Letter;
  std::string_view Mode;
  std::string_view CommentLabel;
};
// Rows that write the same mode share its text, so that the text's place
// stands for the mode written.
constexpr std::string_view kSsb = "SSB";
constexpr std::array kModes = {
    TModeRow{'S', kSsb, ""},
    TModeRow{'C', "CW", ""},
    TModeRow{'R', "RTTY", ""},
    TModeRow{'F', "FM", "FM "},
    TModeRow{'O', "TOR", "PACTOR "},
    TModeRow{'P', "PKT", "PACKET "},
    TModeRow{'K', "PSK", "PSK31 "},
    TModeRow{'M', "AM", "AM "},
    TModeRow{'A', "FSK", "AMTOR "},
    TModeRow{'X', kSsb, "FAX "},
    TModeRow{'T', kSsb, "SSTV "},
};

struct TQslSentRow {
  char Letter;
  std::string_view Sent;
  bool SetsDate;
  std::string_view CommentSuffix;  // Windows-1250
};
constexpr std::array kQslSent = {
    TQslSentRow{' ', "N", false, ""},
    TQslSentRow{'P', "N", false, ""},
    TQslSentRow{'N', "N", false, ""},
    TQslSentRow{'I', "N", false, ""},
    TQslSentRow{'Y', "Y", true, ""},
    TQslSentRow{'B', "Y", true, ""},
    TQslSentRow{'D', "Y", true, " QSL wys\xB3. direct"},
    TQslSentRow{'X', "Y", true, "   PIRAT!!!"},
};

// Which row of a table each byte selects (-1: none), so that a letter is
// looked up at once; the first row of a letter wins.
template <typename Row, std::size_t N>
constexpr std::array<signed char, 256> LetterIndex(
    const std::array<Row, N>& table) {
  std::array<signed char, 256> index{};
  index.fill(-1);
  for (std::size_t i = N; i-- > 0;) {
    index[static_cast<unsigned char>(table[i].Letter)] =
        static_cast<signed char>(i);
  }
  return index;
}
constexpr auto kModeIndex = LetterIndex(kModes);
constexpr auto kQslSentIndex = LetterIndex(kQslSent);

template <typename Row, std::size_t N>
const Row* FindLetter(const std::array<Row, N>& table,
                      const std::array<signed char, 256>& index,
                      std::string_view letter) {
  if (letter.empty()) return nullptr;
  const int row = index[static_cast<unsigned char>(letter.front())];
  return row < 0 ? nullptr : &table[static_cast<std::size_t>(row)];
}

// Day, month and year (with its century) from the three date parts.
void CutDate(std::string_view line, TDateOrder order, TAdifRecord& record) {
  const std::string_view p1 = Cut(line, kDatePart1);
  const std::string_view p2 = Cut(line, kDatePart2);
  const std::string_view p3 = Cut(line, kDatePart3);
  std::string_view day = p1, month = p2, year = p3;
  switch (order) {
    case dfDDMMRR: break;
    case dfMMDDRR: day = p2; month = p1; break;
    case dfRRMMDD: year = p1; day = p3; break;
  }
  record.Day = day;
  record.Month = month;
  // Two-digit years after "50" (in byte order) are of the 1900s.
  char* const begin = record.DateBytes;
  char* end = CopyText(begin, year > std::string_view("50") ? "19" : "20");
  end = CopyText(end, year);
  record.Year = std::string_view(begin, static_cast<std::size_t>(end - begin));
  end = CopyText(end, month);
  end = CopyText(end, day);
  record.QsoDate =
      std::string_view(begin, static_cast<std::size_t>(end - begin));
}

// The time on, with a space in its first column read as "0".
void CutTime(std::string_view line, TAdifRecord& record) {
  const std::string_view time = Cut(line, kTimeOn);
  if (time.empty() || time.front() != ' ') {
    record.TimeOn = time;
    return;
  }
  const std::size_t size = time.copy(record.TimeBytes, sizeof record.TimeBytes);
  record.TimeBytes[0] = '0';
  record.TimeOn = std::string_view(record.TimeBytes, size);
}

void SetManagerLine(std::string_view line, TAdifRecord& record) {
  std::string& out = record.ManagerLine;
  out.assign(record.Call);
  out += ',';
  out += record.Day;
  out += '/';
  out += record.Month;
  out += '/';
  out += record.Year;
  out += ',';
  out += Cut(line, kManager);
}

// The band of the frequency, when it lies in one, becomes the band carried
// from record to record. Logs keep to one band for many QSOs, so the carried
// band is tried first.
void SetBand(std::string_view line, TCarriedFields& carried,
             TAdifRecord& record) {
  const std::string_view text = Cut(line, kFrequency);
  record.FrequencyFound = TAdifRecord::ffBlank;
  if (const auto frequency = ParseMhz(text)) {
    const TBand* band = carried.Band;
    if (band == nullptr || *frequency < band->Lower ||
        *frequency > band->Upper) {
      band = BandOfFrequency(*frequency);
    }
    record.FrequencyFound = TAdifRecord::ffNoBand;
    if (band != nullptr) {
      carried.Band = band;
      record.FrequencyFound = TAdifRecord::ffBand;
    }
  } else if (!TrimLeadingSpaces(text).empty()) {
    record.FrequencyFound = TAdifRecord::ffNotANumber;
  }
  record.BandElement = std::nullopt;
  if (carried.Band != nullptr) record.BandElement = carried.Band->Name;
}

}  // namespace

void TranslateRecord(std::string_view line, TDateOrder order,
                     TCarriedFields& carried, TAdifRecord& record) {
  record.QslsDateElement = std::nullopt;
  record.Comment.clear();

  record.Call = TrimTrailingSpaces(Cut(line, kCall));
  CutDate(line, order, record);

  const bool viaManager = Cut(line, kManagerMark) == "V.";
  record.HasManagerLine = viaManager;
  if (viaManager) SetManagerLine(line, record);

  CutTime(line, record);
  SetBand(line, carried, record);
  record.FreqElement = TrimLeadingSpaces(Cut(line, kFrequency));

  const TModeRow* mode =
      FindLetter(kModes, kModeIndex, Column(line, kModeLetter));
  record.ModeKnown = mode != nullptr;
  if (mode != nullptr) {
    carried.ModeElement = mode->Mode;
    carried.ModeLetter = mode->Letter;
    record.Comment.assign(mode->CommentLabel);
  }
  record.ModeElement = carried.ModeElement;
  record.ModeLetter = carried.ModeLetter;

  record.RstSentElement = Cut(line, kRstSent);
  record.RstRcvdElement = Cut(line, kRstRcvd);

  // A name whose first column is a space is dropped, even if letters follow.
  const std::string_view name = Cut(line, kName);
  record.NameElement = std::nullopt;
  if (name.substr(0, 1) != " ") {
    record.NameElement = TrimTrailingSpaces(name);
  }

  record.QthElement = std::nullopt;
  if (viaManager) {
    record.Comment += "QSL via ";
    record.Comment += Cut(line, kManager);
  } else if (Column(line, kQth.First) != " ") {
    record.QthElement = TrimTrailingSpaces(Cut(line, kQth));
  }

  record.GridElement = std::nullopt;
  if (Column(line, kLocator.First) != " ") {
    record.GridElement = Cut(line, kLocator);
  }

  const TQslSentRow* sent =
      FindLetter(kQslSent, kQslSentIndex, Column(line, kQslSentLetter));
  record.QslSentKnown = sent != nullptr;
  if (sent != nullptr) {
    carried.QslSentElement = sent->Sent;
    if (sent->SetsDate) {
      record.QslsDateElement = record.QsoDate;
      record.Comment += sent->CommentSuffix;
    }
  }
  record.QslSentElement = carried.QslSentElement;

  record.QslRcvdElement = Column(line, kQslRcvdMark) == "+" ? "Y" : "N";

  record.Comment.resize(TrimTrailingSpaces(record.Comment).size());
}

}  // namespace pelkonv

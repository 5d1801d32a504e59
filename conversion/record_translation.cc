/*
 * Translates one fixed-column record line of the export into the ADIF elements and plain texts of
 * a TAdifRecord. TranslateRecord cuts the columns, looks up the mode and QSL-sent letters in two
 * tables, and builds the comment piece by piece from mode, manager and QSL state. A band, mode or
 * QSL-sent state that a line does not give comes from carried, which is updated on the way, so
 * lines have to be passed in the export's order. Call sign and date are read first because later
 * parts reuse them.
 */
#include "conversion/record_translation.h"

#include <array>

#include "conversion/adif_element.h"
#include "conversion/band_plan.h"
#include "conversion/byte_text.h"

namespace {

// Record columns, 1-based and inclusive.
struct TColumns {
  std::size_t First, Last;
};
constexpr TColumns kDatePart1{1, 2};
constexpr TColumns kDatePart2{4, 5};
constexpr TColumns kDatePart3{7, 8};
constexpr TColumns kTimeOn{10, 13};
constexpr TColumns kFrequency{17, 24};
constexpr TColumns kCall{26, 36};
constexpr std::size_t kModeLetter = 38;
constexpr TColumns kRstRcvd{40, 42};
constexpr TColumns kRstSent{44, 46};
constexpr TColumns kName{48, 57};
constexpr TColumns kManagerMark{59, 60};
constexpr TColumns kQth{59, 73};
constexpr TColumns kManager{61, 73};
constexpr TColumns kLocator{75, 80};
constexpr std::size_t kQslRcvdMark = 82;
constexpr std::size_t kQslSentLetter = 84;

std::string_view Cut(std::string_view line, TColumns columns) {
  return Columns(line, columns.First, columns.Last);
}

struct TModeRow {
  char Letter;
  std::string_view Element;
  std::string_view CommentLabel;
};
// The length in an element is typed by hand and has to equal the byte count of its value, as in
// "<mode:4>RTTY". X and T write the same element as S, so only the comment label tells them apart.
constexpr std::array kModes = {
    TModeRow{'S', "<mode:3>SSB", ""},
    TModeRow{'C', "<mode:2>CW", ""},
    TModeRow{'R', "<mode:4>RTTY", ""},
    TModeRow{'F', "<mode:2>FM", "FM "},
    TModeRow{'O', "<mode:3>TOR", "PACTOR "},
    TModeRow{'P', "<mode:3>PKT", "PACKET "},
    TModeRow{'K', "<mode:3>PSK", "PSK31 "},
    TModeRow{'M', "<mode:2>AM", "AM "},
    TModeRow{'A', "<mode:3>FSK", "AMTOR "},
    TModeRow{'X', "<mode:3>SSB", "FAX "},
    TModeRow{'T', "<mode:3>SSB", "SSTV "},
};

struct TQslSentRow {
  char Letter;
  std::string_view Element;
  bool SetsDate;
  std::string_view CommentSuffix;  // Windows-1250
};
// A space has a row of its own, so a blank column means N and does not carry the previous state
// over, unlike a blank mode letter. A suffix is appended only in a row whose SetsDate is true.
constexpr std::array kQslSent = {
    TQslSentRow{' ', "<qsl_sent:1>N", false, ""},
    TQslSentRow{'P', "<qsl_sent:1>N", false, ""},
    TQslSentRow{'N', "<qsl_sent:1>N", false, ""},
    TQslSentRow{'I', "<qsl_sent:1>N", false, ""},
    TQslSentRow{'Y', "<qsl_sent:1>Y", true, ""},
    TQslSentRow{'B', "<qsl_sent:1>Y", true, ""},
    TQslSentRow{'D', "<qsl_sent:1>Y", true, " QSL wys\xB3. direct"},
    TQslSentRow{'X', "<qsl_sent:1>Y", true, "   PIRAT!!!"},
};

// The match is case-sensitive. Null stands for an empty column or an unknown letter, on which the
// caller keeps the carried element.
template <typename Row, std::size_t N>
const Row* FindLetter(const std::array<Row, N>& table, std::string_view letter) {
  if (letter.empty()) return nullptr;
  for (const Row& row : table) {
    if (row.Letter == letter.front()) return &row;
  }
  return nullptr;
}

// Day, month and two-digit year from the three date parts of a record.
void CutDate(std::string_view line, TDateOrder order, TAdifRecord& record) {
  const std::string_view p1 = Cut(line, kDatePart1);
  const std::string_view p2 = Cut(line, kDatePart2);
  const std::string_view p3 = Cut(line, kDatePart3);
  std::string_view day = p1, month = p2, year = p3;
  // With dfRRMMDD, "99-12-31" gives day "31", year "1999" and QsoDate "19991231"; a year "50"
  // becomes 2050. Nothing is validated here, so an impossible date passes through as it stands.
  switch (order) {
    case dfDDMMRR: break;
    case dfMMDDRR: day = p2; month = p1; break;
    case dfRRMMDD: year = p1; day = p3; break;
  }
  record.Day.assign(day);
  record.Month.assign(month);
  // Two-digit years after "50" (in byte order) are of the 1900s.
  record.Year.assign(year > std::string_view("50") ? "19" : "20");
  record.Year += year;
  record.QsoDate.assign(record.Year);
  record.QsoDate += record.Month;
  record.QsoDate += record.Day;
}

// A frequency that does not parse or lies in no band leaves the carried band alone, so the record
// repeats the previous one. The length is carried as text beside the name and changes only with
// it: "20m" gives "<band:3>20m ".
void SetBand(std::string_view line, TCarriedFields& carried,
             TAdifRecord& record) {
  if (const auto frequency = ParseMhz(Cut(line, kFrequency))) {
    if (const TBand* band = BandOfFrequency(*frequency)) {
      carried.BandText.assign(band->Name);
      carried.BandLength.clear();
      AppendDecimal(carried.BandLength, band->Name.size());
    }
  }
  record.BandElement.clear();
  if (carried.BandText.empty()) return;  // no band known yet: no element
  record.BandElement += "<band:";
  record.BandElement += carried.BandLength;
  record.BandElement += '>';
  record.BandElement += carried.BandText;
  record.BandElement += ' ';
}

}  // namespace

void TranslateRecord(std::string_view line, TDateOrder order,
                     TCarriedFields& carried, TAdifRecord& record) {
  record.QslsDateElement.clear();
  record.Comment.clear();

  record.Call.assign(TrimTrailingSpaces(Cut(line, kCall)));
  CutDate(line, order, record);

  // QTH and manager share columns 59-73: "V." in the first two makes the other 13 the manager.
  // Without it ManagerLine keeps its earlier text, so HasManagerLine has to be tested before that
  // line is used.
  const bool viaManager = Cut(line, kManagerMark) == "V.";
  record.HasManagerLine = viaManager;
  if (viaManager) {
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

  record.TimeOn.assign(Cut(line, kTimeOn));
  // " 930" becomes "0930"; the test for empty comes first because front() needs a byte.
  if (!record.TimeOn.empty() && record.TimeOn.front() == ' ') {
    record.TimeOn.front() = '0';
  }

  SetBand(line, carried, record);
  // Taken from the columns whether or not a band was found, so it can stand beside a band carried
  // from an earlier record.
  AssignElement(record.FreqElement, "freq",
                TrimLeadingSpaces(Cut(line, kFrequency)));

  if (const TModeRow* mode = FindLetter(kModes, Column(line, kModeLetter))) {
    carried.ModeElement.assign(mode->Element);
    // This replaces the comment, so it has to come before the manager and QSL texts are appended.
    if (!mode->CommentLabel.empty()) record.Comment.assign(mode->CommentLabel);
  }
  record.ModeElement.assign(carried.ModeElement);

  AssignElement(record.RstSentElement, "rst_sent", Cut(line, kRstSent));
  AssignElement(record.RstRcvdElement, "rst_rcvd", Cut(line, kRstRcvd));

  // A name whose first column is a space is dropped, even if letters follow.
  const std::string_view name = Cut(line, kName);
  record.NameElement.clear();
  if (name.substr(0, 1) != " ") {
    AssignElement(record.NameElement, "name", TrimTrailingSpaces(name));
  }

  record.QthElement.clear();
  if (viaManager) {
    record.Comment += "QSL via ";
    record.Comment += Cut(line, kManager);
  } else if (Column(line, kQth.First) != " ") {
    AssignElement(record.QthElement, "qth",
                  TrimTrailingSpaces(Cut(line, kQth)));
  }

  record.GridElement.clear();
  if (Column(line, kLocator.First) != " ") {
    AssignElement(record.GridElement, "gridsquare", Cut(line, kLocator));
  }

  if (const TQslSentRow* sent =
          FindLetter(kQslSent, Column(line, kQslSentLetter))) {
    carried.QslSentElement.assign(sent->Element);
    if (sent->SetsDate) {
      // The QSO's own date is written as the date sent.
      AssignElement(record.QslsDateElement, "qslsdate", record.QsoDate);
      record.Comment += sent->CommentSuffix;
    }
  }
  record.QslSentElement.assign(carried.QslSentElement);

  // Anything but "+", an empty column included, counts as not received.
  record.QslRcvdElement.assign(Column(line, kQslRcvdMark) == "+"
                                   ? "<qsl_rcvd:1>Y"
                                   : "<qsl_rcvd:1>N");

  // Drops the space after a label that nothing follows ("FM " becomes "FM") and padding at the end
  // of the manager columns; spaces at the front stay.
  record.Comment.resize(TrimTrailingSpaces(record.Comment).size());
}

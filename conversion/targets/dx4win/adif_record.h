#ifndef PELKONV_CONVERSION_TARGETS_DX4WIN_ADIF_RECORD_H_
#define PELKONV_CONVERSION_TARGETS_DX4WIN_ADIF_RECORD_H_

#include <optional>
#include <string>
#include <string_view>

namespace pelkonv {

struct TBand;

// The value of an ADIF element, or nothing for an element that is not
// written. The writer puts the element's tag in front of the value:
// "<" + field name + ":" + the value's byte length + ">".
using TAdifElement = std::optional<std::string_view>;

// The values of one QSO, translated from its line of the export. Values view
// the line, the converter's tables and the record's own bytes, so they stay
// valid while the line does and until the record is translated anew; for
// that reason a record is not copied.
struct TAdifRecord {
  TAdifRecord() = default;
  TAdifRecord(const TAdifRecord&) = delete;
  TAdifRecord& operator=(const TAdifRecord&) = delete;

  std::string_view Call;
  std::string_view Day, Month;
  std::string_view Year;     // with its century
  std::string_view QsoDate;  // Year + Month + Day
  std::string_view TimeOn;
  TAdifElement BandElement;  // written with a space of its own behind it
  TAdifElement ModeElement;
  TAdifElement FreqElement;
  TAdifElement RstSentElement;
  TAdifElement RstRcvdElement;
  TAdifElement NameElement;
  TAdifElement QthElement;
  TAdifElement GridElement;
  TAdifElement QslSentElement;
  TAdifElement QslsDateElement;
  TAdifElement QslRcvdElement;
  std::string Comment;
  bool HasManagerLine = false;
  std::string ManagerLine;  // the QSL-manager list line, without line end

  // What the translation made of the columns whose values carry on from
  // record to record, for the record checks.
  enum TFrequencyFound {
    ffBlank,       // only spaces, or beyond the line's end
    ffNotANumber,  // text that is no frequency
    ffNoBand,      // a frequency in no band
    ffBand,        // a frequency whose band this record sets
  };
  TFrequencyFound FrequencyFound = ffBlank;
  bool ModeKnown = false;     // the mode letter is one of the table's
  char ModeLetter = 0;        // the letter of the mode written (0: none)
  bool QslSentKnown = false;  // the QSL-sent letter is one of the table's

  // The bytes of the values that are not cut from the line as they stand.
  char DateBytes[8] = {};  // century, year, month, day
  char TimeBytes[4] = {};
};

// Values that a record hands on to the next one when its own columns do not
// set them. They start empty with every conversion.
struct TCarriedFields {
  const TBand* Band = nullptr;
  TAdifElement ModeElement;
  char ModeLetter = 0;  // the letter that set ModeElement
  TAdifElement QslSentElement;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_DX4WIN_ADIF_RECORD_H_

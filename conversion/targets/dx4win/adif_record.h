#ifndef PELKONV_CONVERSION_TARGETS_DX4WIN_ADIF_RECORD_H_
#define PELKONV_CONVERSION_TARGETS_DX4WIN_ADIF_RECORD_H_

#include <optional>
#include <string_view>

#include "conversion/qso/derived_texts.h"

namespace pelkonv {

// The value of an ADIF element, or nothing for an element that is not
// written. The writer puts the element's tag in front of the value:
// "<" + field name + ":" + the value's byte length + ">".
using TAdifElement = std::optional<std::string_view>;

// The values of one QSO as the DX4WIN file writes them. Values view the
// export's line, the converter's tables and the record's own bytes, so they
// stay valid while the line does and until the record is made anew; for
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
  std::string_view Comment;
  bool HasManagerLine = false;
  std::string_view ManagerLine;  // the QSL-manager list's line, no line end

  // The bytes of the values that are not cut from the line as they stand.
  char DateBytes[8] = {};  // century, year, month, day
  char TimeBytes[4] = {};
  char CommentBytes[kCommentRoom] = {};
  char ManagerLineBytes[kManagerLineRoom] = {};
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_DX4WIN_ADIF_RECORD_H_

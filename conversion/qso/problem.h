#ifndef PELKONV_CONVERSION_QSO_PROBLEM_H_
#define PELKONV_CONVERSION_QSO_PROBLEM_H_

#include <cstdint>
#include <string>

#include "conversion/export/record_columns.h"

namespace pelkonv {

// The kinds of problem a record can have, so that problems can be counted
// and grouped.
enum TProblemKind : unsigned char {
  pkZeroBytes,     // the line holds zero bytes: no QSO
  pkDate,          // no calendar date in the chosen order
  pkFutureDate,    // a date after the conversion's day
  pkTime,          // no time HHMM from 0000 to 2359
  pkFrequency,     // a frequency that is no number
  pkFrequencyBand,  // a frequency in no band
  pkNoFrequency,   // a blank frequency, and no band to take over
  pkMode,          // an unknown mode letter
  pkNoMode,        // a blank mode letter, and no mode to take over
  pkQslSent,       // an unknown QSL-sent letter
  pkNoCall,        // no call sign
  pkCall,          // a call sign that is none
  pkLocator,       // a malformed locator, or one that was not written
  pkName,          // a name that was not written
  pkQth,           // a QTH that was not written
  pkNotAscii,      // a byte that a file of ASCII alone cannot hold
  pkDuplicate,     // the same QSO as an earlier one
  kProblemKinds
};

// A set of kinds, a bit each.
using TProblemKinds = std::uint32_t;
static_assert(kProblemKinds <= 32);
constexpr TProblemKinds KindBit(TProblemKind kind) {
  return TProblemKinds{1} << kind;
}

// One problem of one line of the export.
struct TProblem {
  std::int64_t Line = 0;  // 1-based, the header lines counted
  TProblemKind Kind = pkZeroBytes;
  bool LeftOut = false;  // the QSO was not written because of it
  std::string Text;      // a Polish sentence, UTF-8
  // The record columns it is about where its kind does not say them (a
  // byte without ASCII form: the field's); else {0, 0}.
  TColumns Columns = {0, 0};
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_QSO_PROBLEM_H_

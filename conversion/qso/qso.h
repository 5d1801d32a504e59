#ifndef PELKONV_CONVERSION_QSO_QSO_H_
#define PELKONV_CONVERSION_QSO_QSO_H_

// The QSO model: one record line of the export read once, every column cut
// once, each value with whether it is valid, and what it took from the
// record before. The checks judge a QSO; each target maps it to its files.

#include <cstdint>
#include <string_view>

#include "conversion/export/band_plan.h"
#include "conversion/qso/letters.h"

namespace pelkonv {

// What the frequency columns hold.
enum TFrequencyFound : unsigned char {
  fqBlank,        // only spaces, or beyond the line's end
  fqNotANumber,   // text that is no frequency
  fqNoBand,       // a frequency in no band
  fqBand,         // a frequency in a band
};

// What the call-sign columns hold.
enum TCallFound : unsigned char {
  cfNone,      // only spaces
  cfBadBytes,  // bytes other than letters, digits and "/"
  cfNoLetter,  // letters, digits and "/", but no letter
  cfNoDigit,   // ... but no digit
  cfCallSign,  // a call sign
};

// One QSO. Values are views of the line, the converter's tables and the
// QSO's own bytes: valid while the line is, until the next line is read
// into it; for that reason a QSO is not copied. Columns are as the export
// has them ("as cut"; empty beyond the line's end); the other values are
// read from them.
struct TQso {
  TQso() = default;
  TQso(const TQso&) = delete;
  TQso& operator=(const TQso&) = delete;

  // Date, columns 1-8: the three parts in the chosen order, the year with
  // its century (years after "50", in byte order, are of the 1900s).
  std::string_view DateColumns;
  std::string_view Day, Month;  // as cut
  std::string_view Year;        // four bytes
  std::string_view Date;        // Year + Month + Day
  unsigned char DateFits = 0;   // bit 1 << order: a calendar date that way
  bool DateValid = false;       // a calendar date in the chosen order
  bool DateInFuture = false;    // valid, and after the conversion's day

  // Time on, columns 10-13; a space in column 10 stands for a "0".
  std::string_view TimeColumns;
  std::string_view Time;
  bool TimeValid = false;  // HHMM, 0000 to 2359

  // Frequency, columns 17-24, right-aligned.
  std::string_view FrequencyColumns;
  std::string_view Frequency;  // without its leading spaces
  TFrequencyFound FrequencyFound = fqBlank;
  const TBand* Band = nullptr;  // the band of the frequency, when in one

  // Call sign, columns 26-36.
  std::string_view CallColumns;
  std::string_view CallText;  // without trailing spaces
  std::string_view Call;      // without leading and trailing spaces
  TCallFound CallFound = cfNone;

  // Mode, column 38: the row of the QSO's own letter, and the mode it has,
  // its own or, for a blank or unknown letter, the one of the record
  // before.
  std::string_view ModeColumn;
  const TModeRow* OwnMode = nullptr;
  const TModeRow* Mode = nullptr;
  bool ModeUnknown = false;  // a letter, neither blank nor a mode's

  std::string_view RstRcvd;  // columns 40-42, as cut
  std::string_view RstSent;  // columns 44-46, as cut

  // Name, columns 48-57.
  std::string_view NameColumns;
  std::string_view Name;  // without leading and trailing spaces

  // Columns 59-73 hold a QTH, or "V." and a QSL manager's call.
  bool ViaManager = false;
  std::string_view QthColumns;      // 59-73, as cut
  std::string_view Qth;             // trimmed; empty for a manager
  std::string_view ManagerColumns;  // 61-73, as cut

  // Locator, columns 75-80.
  std::string_view LocatorColumns;
  std::string_view LocatorText;  // without trailing spaces
  std::string_view Locator;      // without leading and trailing spaces
  bool LocatorValid = false;     // a locator of 2, 4 or 6 characters

  bool QslReceived = false;  // column 82 is "+"

  // QSL sent, column 84: the row of the QSO's own letter, and the state it
  // has, its own or, for a missing column or an unknown letter, the one of
  // the record before.
  std::string_view QslSentColumn;
  const TQslSentRow* OwnQslSent = nullptr;
  const TQslSentRow* QslSent = nullptr;
  bool QslSentUnknown = false;  // a letter, neither blank nor a state's

  char DateBytes[8] = {};  // century, year, month, day
  char TimeBytes[4] = {};
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_QSO_QSO_H_

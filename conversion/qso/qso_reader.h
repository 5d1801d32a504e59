#ifndef PELKONV_CONVERSION_QSO_QSO_READER_H_
#define PELKONV_CONVERSION_QSO_QSO_READER_H_

#include <string_view>

#include "conversion/qso/qso.h"
#include "pelkonv/date_order.h"

namespace pelkonv {

// What one QSO hands on to the next: its mode and QSL-sent state, for a
// blank or unknown letter, and the band of the latest frequency in one,
// tried first for the next (logs keep to one band for many QSOs). Empty
// when a conversion starts.
struct TQsoCarried {
  const TModeRow* Mode = nullptr;
  const TQslSentRow* QslSent = nullptr;
  const TBand* LastBand = nullptr;
};

// What call, without spaces around it, is to a call sign.
TCallFound JudgeCall(std::string_view call);

// Reads one record line (without its line end; any line, an empty one
// included) into qso, which is overwritten, so that one object serves every
// line. order is the export's date order; today the conversion's day,
// "YYYYMMDD" (see LatestDay), after which a date is in the future, or empty
// for no such check.
void ReadQso(std::string_view line, TDateOrder order, std::string_view today,
             TQsoCarried& carried, TQso& qso);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_QSO_QSO_READER_H_

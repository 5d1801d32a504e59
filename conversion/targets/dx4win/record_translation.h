#ifndef PELKONV_CONVERSION_TARGETS_DX4WIN_RECORD_TRANSLATION_H_
#define PELKONV_CONVERSION_TARGETS_DX4WIN_RECORD_TRANSLATION_H_

// The DX4WIN file's mapping of a QSO: the values of its ADIF record and its
// line of the QSL-manager list.

#include <string_view>

#include "conversion/qso/qso.h"
#include "conversion/qso/qso_reader.h"
#include "conversion/qso/written.h"
#include "conversion/targets/dx4win/adif_record.h"
#include "pelkonv/date_order.h"

namespace pelkonv {

// What the DX4WIN file carries from record to record beyond the QSO's own
// values: the band of the latest frequency in one, written for a frequency
// that is blank, no number or in no band. Empty when a conversion starts.
struct TDx4winCarried {
  const TBand* Band = nullptr;
};

// Maps qso into record, which is overwritten, so that one object serves
// every QSO of a conversion; written, one object for the conversion too,
// says what the file holds where that is not the export's own value.
void MapDx4winRecord(const TQso& qso, TDx4winCarried& carried,
                     TAdifRecord& record, TWritten& written);

// The two halves of MapDx4winRecord: the values and what is written, which
// the checks need of every QSO, and the texts made of several values (the
// comment and the QSL-manager line), which only writing needs.
void MapDx4winValues(const TQso& qso, TDx4winCarried& carried,
                     TAdifRecord& record, TWritten& written);
void MapDx4winTexts(const TQso& qso, TAdifRecord& record);

// Reading and mapping one record line, as a conversion does them, for
// those that take lines one at a time: the tests and the fuzzer.
struct TCarriedFields {
  TQsoCarried Qso;
  TDx4winCarried Dx4win;
};
void TranslateRecord(std::string_view line, TDateOrder order,
                     TCarriedFields& carried, TAdifRecord& record);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_DX4WIN_RECORD_TRANSLATION_H_

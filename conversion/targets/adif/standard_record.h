#ifndef PELKONV_CONVERSION_TARGETS_ADIF_STANDARD_RECORD_H_
#define PELKONV_CONVERSION_TARGETS_ADIF_STANDARD_RECORD_H_

#include <array>
#include <cstddef>
#include <string_view>

#include "conversion/targets/dx4win/adif_record.h"

namespace pelkonv {

// The fields of one QSO in standard ADIF, in the order they are written.
enum TStandardField {
  sfCall,
  sfQsoDate,
  sfTimeOn,
  sfBand,
  sfFreq,
  sfMode,
  sfSubmode,
  sfRstSent,
  sfRstRcvd,
  sfName,
  sfQth,
  sfGridsquare,
  sfQslVia,
  sfQslSent,
  sfQslsDate,
  sfQslRcvd,
  sfComment,
  kStandardFields
};

// A field's ADIF name and, for the texts that have one, the name of its
// Unicode twin ("NAME_INTL"), else empty.
struct TStandardFieldName {
  std::string_view Name;
  std::string_view IntlName;
};
extern const std::array<TStandardFieldName, kStandardFields>
    kStandardFieldNames;

// The values of one QSO in standard ADIF: Windows-1250 bytes of the export
// without leading and trailing spaces, or empty for a field that is not
// written. Values view the line, the record and the converter's tables, as
// TAdifRecord's do, and the record's own bytes.
struct TStandardRecord {
  TStandardRecord() = default;
  TStandardRecord(const TStandardRecord&) = delete;
  TStandardRecord& operator=(const TStandardRecord&) = delete;

  std::array<std::string_view, kStandardFields> Values;
  char FreqBytes[8] = {};  // the frequency without spaces inside it
};

// The standard values of the record that line translated into (see
// TranslateRecord). Unlike the DX4WIN file, the standard one writes BAND
// only from the record's own frequency, or the carried band when the
// frequency column is blank; FREQ only when it is a number; GRIDSQUARE only
// for a locator of 2, 4 or 6 characters; a manager's call as QSL_VIA; and
// MODE and SUBMODE from ADIF's enumerations.
void TranslateStandard(std::string_view line, const TAdifRecord& record,
                       TStandardRecord& standard);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_ADIF_STANDARD_RECORD_H_

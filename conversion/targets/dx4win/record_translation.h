#ifndef PELKONV_CONVERSION_TARGETS_DX4WIN_RECORD_TRANSLATION_H_
#define PELKONV_CONVERSION_TARGETS_DX4WIN_RECORD_TRANSLATION_H_

#include <string_view>

#include "conversion/targets/dx4win/adif_record.h"
#include "pelkonv/date_order.h"

namespace pelkonv {

// Translates one record line of the export (without its line end) into
// record, reading and updating the values carried from record to record.
// Any line gives a result. record is overwritten, so one object can be reused
// for every line of a conversion.
void TranslateRecord(std::string_view line, TDateOrder order,
                     TCarriedFields& carried, TAdifRecord& record);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_DX4WIN_RECORD_TRANSLATION_H_

#ifndef PELKONV_CONVERSION_QSO_DATE_SURVEY_H_
#define PELKONV_CONVERSION_QSO_DATE_SURVEY_H_

#include "conversion/export/export_source.h"
#include "pelkonv/date_order.h"

namespace pelkonv {

// Reads the whole export, from its start, for the orders in which its
// dates exist. Throws what the source throws.
TDateSurvey SurveyDates(TExportSource& source);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_QSO_DATE_SURVEY_H_

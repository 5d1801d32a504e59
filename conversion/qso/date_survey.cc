// The dates of a whole export in every order, for choosing the order before
// a conversion.

#include "conversion/qso/date_survey.h"

#include <string>

#include "conversion/export/export_reader.h"
#include "conversion/export/record_columns.h"
#include "conversion/qso/qso.h"
#include "conversion/qso/qso_reader.h"

namespace pelkonv {

TDateSurvey SurveyDates(TExportSource& source) {
  TDateSurvey survey;
  TExportReader reader(source);
  std::string line;
  for (int i = 1; i <= kHeaderLines; ++i) reader.ReadLine(line, 0);
  TQsoCarried carried;
  TQso qso;
  while (!reader.AtEnd()) {
    if (reader.ReadLine(line, kRecordBytes) || reader.HeldZeroBytes()) {
      continue;  // no QSO
    }
    ReadQso(line, dfDDMMRR, {}, carried, qso);
    for (int order = 0; order < kDateOrders; ++order) {
      if ((qso.DateFits >> order & 1) == 0) ++survey.Impossible[order];
    }
    if (qso.DateFits != 0 && qso.TimeValid) ++survey.Qsos;
  }
  return survey;
}

}  // namespace pelkonv

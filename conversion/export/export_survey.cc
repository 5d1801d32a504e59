// The dates of an export named by its path, for tools that hold no open
// export of their own.

#include "conversion/export/export_file.h"
#include "conversion/qso/date_survey.h"
#include "pelkonv/date_order.h"
#include "pelkonv/paths.h"

namespace pelkonv {

TDateSurvey SurveyDates(const std::string& sourcePath) {
  TExportFile exported(PathFromBytes(sourcePath));
  if (!exported.Found()) return {};
  return SurveyDates(exported.File());
}

}  // namespace pelkonv

// The conversion run on the desktop: the export read in its folder, whose
// outputs are placed beside it only when the whole run has succeeded.

#include "pelkonv/log_converter.h"

#include <new>
#include <optional>

#include "conversion/run/conversion_run.h"
#include "conversion/durable/error_texts.h"
#include "conversion/durable/interruption.h"
#include "conversion/durable/io_error.h"
#include "conversion/run/folder_place.h"
#include "conversion/texts.h"

namespace pelkonv {

std::optional<TDateOrder> TLogConverter::Convert(
    const std::string& sourcePath, TDateOrder order, TTarget target,
    const std::string& stationCall) {
  return Run(sourcePath, order, target, stationCall, true);
}

void TLogConverter::Check(const std::string& sourcePath, TDateOrder order,
                          TTarget target) {
  Run(sourcePath, order, target, {}, false);
}

std::optional<TDateOrder> TLogConverter::Run(const std::string& sourcePath,
                                             TDateOrder order,
                                             TTarget targetKind,
                                             const std::string& stationCall,
                                             bool write) {
  if (sourcePath.empty()) {
    ui_.MessageBox(texts::kNoSource, texts::kErrorCaption, miError);
    return std::nullopt;
  }
  TRunEnd end;
  std::string summaryCaption;
  try {
    // Made before the outputs replace anything: after that, nothing may
    // fail, not even an allocation.
    summaryCaption = texts::kSummaryCaption;
    TFolderPlace place;
    end = RunConversion(place, ui_, sourcePath, order, targetKind,
                        stationCall, write);
  } catch (const TInterrupted&) {
    return std::nullopt;  // cleaned up; the guard has ended the process
  } catch (const std::bad_alloc&) {
    ThrowIoError(kOutOfMemoryError, {});
  }
  if (end.Again) return end.Again;
  if (end.Summary) {
    ui_.MessageBox(*end.Summary, summaryCaption, miInformation);
  }
  if (end.Report.Count > 0) ui_.ReportProblemCount(end.Report);
  return std::nullopt;
}

}  // namespace pelkonv

#ifndef PELKONV_CONVERSION_DURABLE_OUTPUT_CHECK_H_
#define PELKONV_CONVERSION_DURABLE_OUTPUT_CHECK_H_

#include <optional>
#include <string>

#include "conversion/durable/file_system.h"

namespace pelkonv {

// What stands in the way of writing an output.
enum TRefusal {
  rfNone,
  rfExport,    // the target is the export itself
  rfNotYours,  // an earlier file at the target is another user's
};

// Whether an output may be written to target in folder, beside the export
// named exportName whose file is exportId: not when target is the export
// under its own name in any letter case (FAT, exFAT and NTFS ignore it),
// another name of the export's file or a link to it, or another user's
// file, which this
// program neither replaces nor keeps a link to.
TRefusal TargetRefusal(const TFolder& folder, const std::string& target,
                       const std::string& exportName,
                       const std::optional<TFileId>& exportId);

// The message for a refusal, with the target's path as it is shown.
std::string RefusalText(TRefusal refusal, const std::string& shownPath);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_OUTPUT_CHECK_H_

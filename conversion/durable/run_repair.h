#ifndef PELKONV_CONVERSION_DURABLE_RUN_REPAIR_H_
#define PELKONV_CONVERSION_DURABLE_RUN_REPAIR_H_

#include <filesystem>

namespace pelkonv {

// Repairs what conversions that ended without cleaning up (a killed process,
// a power cut) left in folder. For each journal that no live run holds: when
// its run had begun replacing its targets, they become one consistent set
// again, all the new files when every one was placed, else all the earlier
// ones; then the run's temporaries, backups and journal go. Files of other
// programs and of live runs are never touched. A step that fails leaves the
// journal for the next run. Throws TIoError when the folder cannot be
// locked.
void RepairEndedRuns(const std::filesystem::path& folder);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_RUN_REPAIR_H_

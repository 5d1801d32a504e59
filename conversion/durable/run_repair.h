#ifndef PELKONV_CONVERSION_DURABLE_RUN_REPAIR_H_
#define PELKONV_CONVERSION_DURABLE_RUN_REPAIR_H_

#include "conversion/durable/file_system.h"
#include "conversion/durable/run_lock.h"

namespace pelkonv {

// Repairs what the user's conversions that ended without cleaning up (a
// killed process, a power cut) left in folder, as run_journal.h tells: for
// each journal that no live run holds, its targets become one consistent
// set again, all the new files when every one was placed, else all the
// earlier ones; then the run's temporaries, backups and journal go. Files
// that are not the user's own, or that the journal has no right to name,
// are left as they are and ignored is told of them. keepsPermissions says
// whether the folder's file system keeps permissions, as a file the run
// has made there shows (TRunJournal::KeepsPermissions). Throws what
// TRunLock throws.
void RepairEndedRuns(const TFolder& folder, const TIgnoredFile& ignored,
                     bool keepsPermissions);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_RUN_REPAIR_H_

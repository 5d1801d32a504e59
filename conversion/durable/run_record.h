#ifndef PELKONV_CONVERSION_DURABLE_RUN_RECORD_H_
#define PELKONV_CONVERSION_DURABLE_RUN_RECORD_H_

#include <memory>
#include <string>
#include <string_view>

#include "conversion/durable/file_system.h"

namespace pelkonv {

// The records of the user's runs in the user's private state folder
// (OpenStateFolder), which prove a journal the user's own: a run makes
// its record, "run-ID" holding its journal's header, before its journal,
// and removes it once nothing of the run is left in its folder; a repair
// removes it once it has repaired the run. No one else can make a record
// there, so a journal is trusted only when the record of its id holds the
// same header, whatever file system the journal is on, its file numbers,
// or how often the volume was mounted since.
class TRunRecords {
 public:
  // Opens the state folder; without one, nothing can be recorded or
  // proved.
  TRunRecords();

  // Makes the record of run id (a run id, run_names.h) with header, on the
  // disk; false when it cannot be made (no state folder, a record of that
  // id already, a failure).
  bool Make(const std::string& id, std::string_view header) const noexcept;
  // Whether the record of run id holds header; with cutShort, whether it
  // begins with header (a journal cut short as it was being written).
  bool Proves(const std::string& id, std::string_view header,
              bool cutShort) const noexcept;
  // Removes the record of run id; never fails.
  void Remove(const std::string& id) const noexcept;
  // Whether run id has a record: one look in the state folder, however many
  // records stay there (of runs whose folders are gone).
  bool Has(const std::string& id) const noexcept;

 private:
  std::unique_ptr<TFolder> folder_;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_RUN_RECORD_H_

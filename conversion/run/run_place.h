#ifndef PELKONV_CONVERSION_RUN_RUN_PLACE_H_
#define PELKONV_CONVERSION_RUN_RUN_PLACE_H_

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "conversion/export/export_reader.h"
#include "conversion/export/export_source.h"
#include "conversion/run/problem_store.h"
#include "conversion/targets/target.h"
#include "pelkonv/date_order.h"
#include "pelkonv/user_interface.h"

namespace pelkonv {

// The outputs of one run while its files are at stake.
class TRunOutputs {
 public:
  virtual ~TRunOutputs() = default;
  // The outputs, in the order of the target's OutputNames; none for a run
  // that writes nothing.
  virtual TTargetWriter::TFiles Files() = 0;
  // Finishes every output and puts them in their places, all or none.
  // Throws on failure.
  virtual void Place() = 0;
};

// Where one run's export comes from and where its outputs go: the export's
// folder on the desktop (TFolderPlace), with the outputs placed all or
// none; the page's file and memory in the browser. The functions are
// called in the order they stand, those of the outputs only by a run that
// writes.
class TRunPlace {
 public:
  virtual ~TRunPlace() = default;

  // Opens the export at sourcePath (bytes, as the user gave it); false,
  // after the user has been told why, when there is none to read.
  virtual bool OpenExport(TUserInterface& ui,
                          const std::string& sourcePath) = 0;
  // The export's file name (bytes) and its bytes, once it is open.
  virtual const std::string& ExportName() const = 0;
  virtual TExportSource& Export() = 0;
  // The end of the run's progress, before its records are read: the
  // export's size, whose bytes the progress follows as they are read (a
  // count of the lines would take a pass of its own).
  virtual std::int64_t ProgressMax() = 0;

  // Whether the outputs named names may be written; false, after the user
  // has been told why, when one may not.
  virtual bool OpenOutputs(TUserInterface& ui,
                           const std::vector<std::string>& names) = 0;

  // Somewhere to keep every problem of the run, for a user interface that
  // KeepsProblemList; reader reads the export, and outlives the store's
  // use. The place owns the store. Throws when it cannot be made (see
  // TProblemStore).
  virtual TProblemStore& KeepProblems(const std::string& sourcePath,
                                      TDateOrder order,
                                      TExportReader& reader) = 0;

  // Files are at stake from here until the object returned goes: the
  // outputs when write, none for a check.
  virtual std::unique_ptr<TRunOutputs> StartOutputs(bool write) = 0;

  // Called between records: throws when the run is to end.
  virtual void CheckInterruption() {}
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_RUN_RUN_PLACE_H_

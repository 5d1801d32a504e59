#ifndef PELKONV_CONVERSION_RUN_CONVERSION_RUN_H_
#define PELKONV_CONVERSION_RUN_CONVERSION_RUN_H_

// The conversion's loop, wherever its export and outputs are: read a QSO,
// map it to the target, check it, write it; then ask, and place the
// outputs.

#include <optional>
#include <string>

#include "conversion/run/run_place.h"
#include "pelkonv/date_order.h"
#include "pelkonv/target.h"
#include "pelkonv/user_interface.h"

namespace pelkonv {

// What a run leaves for its caller to tell the user once the place is
// closed.
struct TRunEnd {
  // The summary's text, when the outputs were placed.
  std::optional<std::string> Summary;
  // The run's problems, when there were any and the outputs were placed
  // or it was a check.
  TProblemReport Report;
  // The order to convert again with, when the user asked for that.
  std::optional<TDateOrder> Again;
};

// Runs one conversion (write) or check of the export at sourcePath in
// place, as TLogConverter::Convert and Check describe; a user's mistake
// goes to ui's message box, and gives an end with nothing to tell. Throws
// what the place throws.
TRunEnd RunConversion(TRunPlace& place, TUserInterface& ui,
                      const std::string& sourcePath, TDateOrder order,
                      TTarget target, const std::string& stationCall,
                      bool write);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_RUN_CONVERSION_RUN_H_

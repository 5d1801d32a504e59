#ifndef PELKONV_LOG_CONVERTER_H_
#define PELKONV_LOG_CONVERTER_H_

#include <string>

#include "pelkonv/date_order.h"
#include "pelkonv/target.h"
#include "pelkonv/user_interface.h"

namespace pelkonv {

// Converts a log export into an ADIF file beside it and the QSL-manager list
// "qsl_manager.txt" in the same folder; for the standard target, an ADX file
// beside the ADIF file as well. One object serves a whole program run.
class TLogConverter {
 public:
  explicit TLogConverter(TUserInterface& ui) : ui_(ui) {}

  // Runs one conversion of the export at sourcePath (taken byte for byte).
  // A user's mistake is reported through the user interface's message box;
  // a file-system failure throws TIoError once the outputs' temporary files
  // are gone and the progress window is closed. Earlier files of the output
  // names are replaced only when the whole conversion has succeeded, and only
  // then is the summary shown. Every record is checked as well: its problems
  // go to the user interface as they are found, their number after the
  // summary.
  void Convert(const std::string& sourcePath, TDateOrder order,
               TTarget target = tgDX4WIN);

  // Reads and checks the export as Convert does for the target, reporting
  // the same problems, and writes nothing.
  void Check(const std::string& sourcePath, TDateOrder order,
             TTarget target = tgDX4WIN);

 private:
  void Run(const std::string& sourcePath, TDateOrder order, TTarget target,
           bool write);

  TUserInterface& ui_;
};

}  // namespace pelkonv

#endif  // PELKONV_LOG_CONVERTER_H_

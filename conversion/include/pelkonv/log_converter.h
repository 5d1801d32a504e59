#ifndef PELKONV_LOG_CONVERTER_H_
#define PELKONV_LOG_CONVERTER_H_

#include <string>

#include "pelkonv/date_order.h"
#include "pelkonv/user_interface.h"

namespace pelkonv {

// Converts a log export into an ADIF file beside it and the QSL-manager list
// "qsl_manager.txt" in the same folder. One object serves a whole program run.
class TLogConverter {
 public:
  explicit TLogConverter(TUserInterface& ui) : ui_(ui) {}

  // Runs one conversion of the export at sourcePath (taken byte for byte).
  // A user's mistake is reported through the user interface's message box;
  // a file-system failure throws TIoError once both outputs' temporary files
  // are gone and the progress window is closed. Earlier files of the output
  // names are replaced only when the whole conversion has succeeded, and only
  // then is the summary shown. Every record is checked as well: its problems
  // go to the user interface as they are found, their number after the
  // summary.
  void Convert(const std::string& sourcePath, TDateOrder order);

  // Reads and checks the export as Convert does, reporting the same
  // problems, and writes nothing.
  void Check(const std::string& sourcePath, TDateOrder order);

 private:
  void Run(const std::string& sourcePath, TDateOrder order, bool write);

  TUserInterface& ui_;
};

}  // namespace pelkonv

#endif  // PELKONV_LOG_CONVERTER_H_

#ifndef PELKONV_LOG_CONVERTER_H_
#define PELKONV_LOG_CONVERTER_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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
  // go to the user interface as they are found; when there were any, the
  // user interface is asked before anything is replaced (see
  // AskBeforeReplacing), and told their number after the summary. An export
  // with no QSO at all is refused. stationCall (see IsStationCall,
  // or empty) goes into every record of the standard target.
  // Returns the order to convert again with when the user asked for that.
  std::optional<TDateOrder> Convert(const std::string& sourcePath,
                                    TDateOrder order,
                                    TTarget target = tgDX4WIN,
                                    const std::string& stationCall = {});

  // Reads and checks the export as Convert does for the target, reporting
  // the same problems, and writes nothing.
  void Check(const std::string& sourcePath, TDateOrder order,
             TTarget target = tgDX4WIN);

 private:
  std::optional<TDateOrder> Run(const std::string& sourcePath,
                                TDateOrder order, TTarget target,
                                const std::string& stationCall, bool write);

  TUserInterface& ui_;
};

// Whether call can be the station's call sign: letters A to Z in either
// case, digits and "/", at least one letter and one digit, at most
// kMaxStationCall bytes.
inline constexpr std::size_t kMaxStationCall = 20;
bool IsStationCall(std::string_view call);

}  // namespace pelkonv

#endif  // PELKONV_LOG_CONVERTER_H_

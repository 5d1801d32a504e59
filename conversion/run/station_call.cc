/*
 * Accepts a call that fits kMaxStationCall and that JudgeCall finds to be a call sign.
 */
#include "conversion/qso/qso_reader.h"
#include "pelkonv/log_converter.h"

namespace pelkonv {

bool IsStationCall(std::string_view call) {
  return call.size() <= kMaxStationCall && JudgeCall(call) == cfCallSign;
}

}  // namespace pelkonv

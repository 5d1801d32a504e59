// What a conversion writes: a folder for each kind of output (dx4win/,
// adif/), each a mapping of the QSO model to its own files behind
// TTargetWriter (target.h); here, the kinds by the name the front ends give
// them.

#include <array>

#include "conversion/targets/adif/standard_target.h"
#include "conversion/targets/dx4win/dx4win_target.h"
#include "conversion/targets/target.h"

namespace pelkonv {

namespace {

struct TTargetRow {
  TTarget Target;
  std::unique_ptr<TTargetWriter> (*Make)(const std::string& stationCall);
};
constexpr std::array kTargets = {
    TTargetRow{tgDX4WIN, MakeDx4winWriter},
    TTargetRow{tgADIF, MakeStandardWriter},
};

}  // namespace

std::unique_ptr<TTargetWriter> MakeTargetWriter(
    TTarget target, const std::string& stationCall) {
  for (const TTargetRow& row : kTargets) {
    if (row.Target == target) return row.Make(stationCall);
  }
  return MakeDx4winWriter(stationCall);
}

}  // namespace pelkonv

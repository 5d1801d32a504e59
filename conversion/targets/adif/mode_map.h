#ifndef PELKONV_CONVERSION_TARGETS_ADIF_MODE_MAP_H_
#define PELKONV_CONVERSION_TARGETS_ADIF_MODE_MAP_H_

#include <string_view>

namespace pelkonv {

// A mode letter of the export with the MODE and SUBMODE of ADIF's
// enumerations that it stands for (SUBMODE empty when there is none).
struct TStandardMode {
  char Letter;
  std::string_view Mode;
  std::string_view Submode;
};

// The standard mode of a mode letter, or nullptr for a letter the export
// does not use (compared case-sensitively, as the DX4WIN table does).
const TStandardMode* StandardModeOf(char letter);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_ADIF_MODE_MAP_H_

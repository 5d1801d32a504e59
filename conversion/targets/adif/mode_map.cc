#include "conversion/targets/adif/mode_map.h"

#include <array>

namespace pelkonv {

namespace {

// The letters of the DX4WIN mode table, with ADIF 3.1.4's names for the
// modes they stand for: PACTOR is PAC, AMTOR is TOR's submode AMTORFEC,
// PSK31 is PSK's submode PSK31, and FAX and SSTV are modes of their own.
constexpr std::array kStandardModes = {
    TStandardMode{'S', "SSB", ""},
    TStandardMode{'C', "CW", ""},
    TStandardMode{'R', "RTTY", ""},
    TStandardMode{'F', "FM", ""},
    TStandardMode{'O', "PAC", ""},
    TStandardMode{'P', "PKT", ""},
    TStandardMode{'K', "PSK", "PSK31"},
    TStandardMode{'M', "AM", ""},
    TStandardMode{'A', "TOR", "AMTORFEC"},
    TStandardMode{'X', "FAX", ""},
    TStandardMode{'T', "SSTV", ""},
};

}  // namespace

const TStandardMode* StandardModeOf(char letter) {
  for (const TStandardMode& mode : kStandardModes) {
    if (mode.Letter == letter) return &mode;
  }
  return nullptr;
}

}  // namespace pelkonv

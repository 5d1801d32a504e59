#ifndef PELKONV_CONVERSION_QSO_WRITTEN_H_
#define PELKONV_CONVERSION_QSO_WRITTEN_H_

#include <array>
#include <cstddef>
#include <string_view>

#include "conversion/qso/problem.h"

namespace pelkonv {

// What a target wrote of one QSO where that may differ from what the
// export holds, so that the checks can say it: a QSO left out, a value
// dropped, one taken from the record before, a text changed.
struct TWritten {
  bool Kept = true;             // the QSO is in the target's files
  TProblemKinds LeftOutBy = 0;  // when not: the kinds that left it out

  std::string_view Time;        // the time written
  bool Frequency = true;        // a frequency was written
  std::string_view Band;        // the band written, or empty for none
  std::string_view Mode;        // the mode written, or empty for none
  std::string_view Submode;     // and its submode, or empty
  std::string_view QslSent;     // the QSL-sent state written, or empty
  bool Name = true;             // the name was written, when there is one
  bool Qth = true;              // likewise the QTH
  bool Locator = true;          // and the locator

  // Texts written with "?" for a byte that has no form in the file: the
  // field, its value in the export, where the first such byte is.
  struct TLoss {
    std::string_view Field;
    std::string_view Value;
    std::size_t At = 0;
  };
  std::array<TLoss, 8> Losses;
  std::size_t LossCount = 0;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_QSO_WRITTEN_H_

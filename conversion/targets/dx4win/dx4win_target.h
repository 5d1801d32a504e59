#ifndef PELKONV_CONVERSION_TARGETS_DX4WIN_DX4WIN_TARGET_H_
#define PELKONV_CONVERSION_TARGETS_DX4WIN_DX4WIN_TARGET_H_

#include <memory>
#include <string>

#include "conversion/targets/target.h"

namespace pelkonv {

// The ADIF file tuned for DX4WIN's import, EXPORT.adi, and the QSL-manager
// list, qsl_manager.txt, beside it: every QSO is written, as the export has
// it.
std::unique_ptr<TTargetWriter> MakeDx4winWriter(
    const std::string& stationCall);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_DX4WIN_DX4WIN_TARGET_H_

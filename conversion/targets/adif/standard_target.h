#ifndef PELKONV_CONVERSION_TARGETS_ADIF_STANDARD_TARGET_H_
#define PELKONV_CONVERSION_TARGETS_ADIF_STANDARD_TARGET_H_

#include <memory>
#include <string>

#include "conversion/targets/target.h"

namespace pelkonv {

// Standard ADIF 3.1.4 for logging programs other than DX4WIN: EXPORT.adi in
// ASCII, EXPORT.adx (ADIF's XML form) in UTF-8, and the QSL-manager list as
// for DX4WIN. Only valid QSOs are written (see MapStandardRecord); the list
// has a line for each of them that names a manager.
// stationCall, when not empty, is every record's STATION_CALLSIGN.
std::unique_ptr<TTargetWriter> MakeStandardWriter(
    const std::string& stationCall);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_ADIF_STANDARD_TARGET_H_

#ifndef PELKONV_CONVERSION_TARGETS_ADIF_CREATION_TIME_H_
#define PELKONV_CONVERSION_TARGETS_ADIF_CREATION_TIME_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelkonv {

// The moment a file is made, in seconds since 1970-01-01 00:00:00 UTC.

// The seconds that the environment's SOURCE_DATE_EPOCH gives: decimal
// digits only, up to the end of year 9999. Nothing for any other text.
std::optional<std::int64_t> ParseSourceDateEpoch(std::string_view text);

// SOURCE_DATE_EPOCH when it is set and well formed, so that a file can be
// made again byte for byte; else the system's clock.
std::int64_t CreationTime();

// "YYYYMMDD HHMMSS" in UTC, as ADIF's CREATED_TIMESTAMP writes it.
std::string AdifTimestamp(std::int64_t seconds);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_ADIF_CREATION_TIME_H_

#ifndef PELKONV_CONVERSION_RUN_CREATION_TIME_H_
#define PELKONV_CONVERSION_RUN_CREATION_TIME_H_

#include <cstdint>
#include <optional>
#include <string_view>

namespace pelkonv {

// The moment a conversion makes its files, in seconds since 1970-01-01
// 00:00:00 UTC: the standard files' timestamp, and the day after which a
// QSO's date is in the future.

// The seconds that the environment's SOURCE_DATE_EPOCH gives: decimal
// digits only, up to the end of year 9999. Nothing for any other text.
std::optional<std::int64_t> ParseSourceDateEpoch(std::string_view text);

// SOURCE_DATE_EPOCH when it is set and well formed, so that a file can be
// made again byte for byte; else the system's clock.
std::int64_t CreationTime();

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_RUN_CREATION_TIME_H_

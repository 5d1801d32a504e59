#ifndef PELKONV_CONVERSION_TARGETS_ADIF_STANDARD_HEADER_H_
#define PELKONV_CONVERSION_TARGETS_ADIF_STANDARD_HEADER_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace pelkonv {

// What the headers of the standard ADIF files (.adi and .adx) say.

// The version of ADIF whose fields and enumerations the files follow.
inline constexpr char kAdifVersion[] = "3.1.4";
inline constexpr char kProgramId[] = "Pelkonv";

// The header's text line, "Pelkonv: log Vardun " + the log's name: ASCII,
// the name transliterated and trimmed, its "<", ">", "&" and "-" made "?",
// so that no reader takes the text for a field, a tag or the end of an XML
// comment.
std::string StandardHeaderText(std::string_view logName);

// "YYYYMMDD HHMMSS" in UTC, as CREATED_TIMESTAMP writes the moment given in
// seconds since 1970-01-01 00:00:00 UTC.
std::string AdifTimestamp(std::int64_t seconds);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_ADIF_STANDARD_HEADER_H_

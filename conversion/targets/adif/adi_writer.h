#ifndef PELKONV_CONVERSION_TARGETS_ADIF_ADI_WRITER_H_
#define PELKONV_CONVERSION_TARGETS_ADIF_ADI_WRITER_H_

#include <cstddef>
#include <string_view>

#include "conversion/targets/adif/standard_record.h"

namespace pelkonv {

// The standard ADIF file in ADI form: ASCII only (bytes 32 to 126 and
// CR LF), texts transliterated from Windows-1250, "?" for a byte without an
// ASCII form. Each function writes at out, which must have room for the
// bytes given, and gives the end of what it wrote.

// The header: its text line, then ADIF_VER, PROGRAMID, PROGRAMVERSION and
// CREATED_TIMESTAMP ("YYYYMMDD HHMMSS"), and <EOH>.
inline constexpr std::size_t kMaxAdiHeaderBytes = 512;
char* WriteAdiHeader(char* out, std::string_view logName,
                     std::string_view timestamp);

// One QSO on one line, ending with <EOR>, from the forms of its values
// (MakeStandardForms); fields with empty values are left out.
inline constexpr std::size_t kMaxAdiRecordBytes = 4096;
char* WriteAdiRecord(char* out, const TStandardRecord& record);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_ADIF_ADI_WRITER_H_

#ifndef PELKONV_CONVERSION_TARGETS_DX4WIN_ADIF_WRITER_H_
#define PELKONV_CONVERSION_TARGETS_DX4WIN_ADIF_WRITER_H_

#include <cstddef>
#include <string_view>

#include "conversion/targets/dx4win/adif_record.h"

namespace pelkonv {

// The lines of the ADIF file and of the QSL-manager list, each ending with
// CR LF. Each function writes at out, which must have room for the bytes
// given below, and gives the end of what it wrote.

// The two header lines, for the log named logName (at most 11 bytes).
inline constexpr std::size_t kMaxAdifHeaderBytes = 256;
char* WriteAdifHeader(char* out, std::string_view logName);

// The three lines of one QSO.
inline constexpr std::size_t kMaxAdifRecordBytes = 1024;
char* WriteAdifRecord(char* out, const TAdifRecord& record);

// The QSL-manager list line of a record that has one.
inline constexpr std::size_t kMaxManagerLineBytes = 128;
char* WriteManagerLine(char* out, const TAdifRecord& record);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_DX4WIN_ADIF_WRITER_H_

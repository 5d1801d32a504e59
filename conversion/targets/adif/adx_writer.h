#ifndef PELKONV_CONVERSION_TARGETS_ADIF_ADX_WRITER_H_
#define PELKONV_CONVERSION_TARGETS_ADIF_ADX_WRITER_H_

#include <cstddef>
#include <string_view>

#include "conversion/targets/adif/standard_record.h"

namespace pelkonv {

// The standard ADIF file in ADX form: XML 1.0 in UTF-8, lines ending with
// CR LF. Every field holds the ASCII form that the ADI file writes; NAME,
// QTH and COMMENT have beside them, whenever they are written, their
// _INTL twin with the text decoded from Windows-1250 (U+FFFD for a control
// byte or one the code page leaves undefined). Each function writes at out,
// which must have room for the bytes given, and gives the end of what it
// wrote.

// The XML declaration, <ADX> and the header: its text line as a comment,
// then ADIF_VER, PROGRAMID, PROGRAMVERSION, CREATED_TIMESTAMP and
// <RECORDS>.
inline constexpr std::size_t kMaxAdxHeaderBytes = 1024;
char* WriteAdxHeader(char* out, std::string_view logName,
                     std::string_view timestamp);

// One QSO as a <RECORD> element, from the forms of its values
// (MakeStandardForms); fields with empty values are left out.
inline constexpr std::size_t kMaxAdxRecordBytes = 8192;
char* WriteAdxRecord(char* out, const TStandardRecord& record);

// What closes the file: </RECORDS> and </ADX>.
inline constexpr std::size_t kMaxAdxEndBytes = 64;
char* WriteAdxEnd(char* out);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_ADIF_ADX_WRITER_H_

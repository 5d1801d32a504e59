#ifndef PELKONV_CONVERSION_ADIF_WRITER_H_
#define PELKONV_CONVERSION_ADIF_WRITER_H_

#include <string>
#include <string_view>

#include "conversion/adif_record.h"

// The lines of the ADIF file and of the QSL-manager list, each ending with
// CR LF, appended to out.

// The two header lines, for the log named logName.
void AppendAdifHeader(std::string& out, std::string_view logName);

// The three lines of one QSO.
void AppendAdifRecord(std::string& out, const TAdifRecord& record);

// The QSL-manager list line of a record that has one.
void AppendManagerLine(std::string& out, const TAdifRecord& record);

#endif  // PELKONV_CONVERSION_ADIF_WRITER_H_

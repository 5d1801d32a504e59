#ifndef PELKONV_CONVERSION_EXPORT_LINE_COUNT_H_
#define PELKONV_CONVERSION_EXPORT_LINE_COUNT_H_

#include <cstdint>

#include "conversion/export/export_source.h"

namespace pelkonv {

// The number of lines of a file, to size a progress display: the lines that
// TExportReader reads. CR LF, a lone CR and a lone LF each end a line, a
// last line without a line end counts too, and a 0x1A byte ends the input.
// Reads the export from its start; throws what the source throws.
std::int64_t CountLines(TExportSource& file);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_EXPORT_LINE_COUNT_H_

#ifndef PELKONV_CONVERSION_EXPORT_LINE_COUNT_H_
#define PELKONV_CONVERSION_EXPORT_LINE_COUNT_H_

#include <cstdint>
#include <filesystem>

namespace pelkonv {

// The number of lines of a file, to size a progress display: the lines that
// TExportReader reads. CR LF, a lone CR and a lone LF each end a line, a
// last line without a line end counts too, and a 0x1A byte ends the input.
// Throws TIoError, with the text "Cannot open file " + path when the file
// cannot be opened.
std::int64_t CountLines(const std::filesystem::path& path);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_EXPORT_LINE_COUNT_H_

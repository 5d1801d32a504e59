/*
 * Builds test texts byte by byte: Line() starts from 84 blanks and has Put overwrite each field's
 * columns, while the two header functions append fixed text around the log's name.
 */
#include "tests/support/export_lines.h"

namespace {

void Put(std::string& line, std::size_t first, std::size_t width,
         std::string_view text, bool rightAligned = false) {
  text = text.substr(0, width);
  // Columns count from 1: right-aligned "14.195" in columns 17-24 starts at index 16 + 8 - 6 = 18,
  // which is column 19.
  const std::size_t start =
      first - 1 + (rightAligned ? width - text.size() : 0);
  // Replaces as many bytes as it inserts, so the later columns do not shift.
  line.replace(start, text.size(), text);
}

}  // namespace

std::string TExportRecord::Line() const {
  std::string line(84, ' ');
  Put(line, 1, 8, Date);
  Put(line, 10, 4, Time);
  Put(line, 17, 8, Frequency, true);
  Put(line, 26, 11, Call);
  Put(line, 38, 1, Mode);
  Put(line, 40, 3, RstRcvd);
  Put(line, 44, 3, RstSent);
  Put(line, 48, 10, Name);
  Put(line, 59, 15, Qth);
  Put(line, 75, 6, Locator);
  Put(line, 82, 1, QslRcvd);
  Put(line, 84, 1, QslSent);
  return line;
}

std::string ExportHeader(std::string_view logName) {
  std::string header = "Vardun\r\n";
  header += logName;
  header += "\r\n\r\nDATA     CZAS\r\n----\r\n\r\n";
  return header;
}

std::string AdifHeader(std::string_view logName) {
  std::string header = kAdifTitleLine;
  header += "Log ";
  header += logName;
  header += std::string(53, ' ') + "<eoh>\r\n";
  return header;
}

/*
 * Lays out one record as four lines whose characters share column numbers: two ruler lines, the
 * decoded bytes and the carets.
 */
#include "ui/record_line_view.h"

#include <algorithm>
#include <cstddef>

#include "conversion/export/record_columns.h"
#include "conversion/text/cp1250.h"

TRecordLineView RecordLineView(
    const std::string& bytes, const std::vector<pelkonv::TColumnSpan>& marked) {
  const std::size_t width = std::max(bytes.size(), pelkonv::kRecordBytes);
  std::string tens;
  std::string units;
  for (std::size_t column = 1; column <= width; ++column) {
    // Just the last digit of the tens is kept: column 30 shows 3, column 100 shows 0.
    tens += column % 10 == 0 ? static_cast<char>('0' + column / 10 % 10) : ' ';
    units += static_cast<char>('0' + column % 10);
  }
  tens.resize(tens.find_last_not_of(' ') + 1);
  std::string carets(width, ' ');
  for (const pelkonv::TColumnSpan& span : marked) {
    // Spans count columns from 1 with both ends included; parts outside the ruler are dropped, so
    // 0 to 3 marks columns 1 to 3.
    for (int column = std::max(span.First, 1);
         column <= span.Last && static_cast<std::size_t>(column) <= width;
         ++column) {
      carets[static_cast<std::size_t>(column) - 1] = '^';
    }
  }
  const std::size_t end = carets.find_last_not_of(' ');
  // With nothing marked the caret line is empty but still gets its LF, so Text keeps four lines.
  carets.resize(end == std::string::npos ? 0 : end + 1);
  TRecordLineView view;
  view.Text = tens + "\n" + units + "\n";
  pelkonv::AppendUtf8FromCp1250(view.Text, bytes);
  view.Text += "\n" + carets + "\n";
  view.Marked = marked;
  return view;
}

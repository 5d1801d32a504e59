#ifndef PELKONV_UI_RECORD_LINE_VIEW_H_
#define PELKONV_UI_RECORD_LINE_VIEW_H_

#include <string>
#include <vector>

#include "pelkonv/problem_list.h"

// A record line of the export as the problems window shows it, in a
// fixed-pitch font, one character for each byte so that columns stand one
// above the other:
//
//            1         2         3
//   123456789012345678901234567890
//   12-05-98 1234     14.025 DL1ABC
//   ^^^^^^^^
//
// a ruler of tens and of units, the line decoded from Windows-1250 (a
// control byte shown as U+FFFD, as problems quote it), and a caret under
// every column the problem is about.
struct TRecordLineView {
  std::string Text;  // the four lines, each ending in LF
  // The line of Text that holds the record, from 0.
  static constexpr int kRecordLine = 2;
  // The marked columns again, for setting them apart on the record line.
  std::vector<pelkonv::TColumnSpan> Marked;
};

// The ruler spans at least the record's columns, the table's 84.
TRecordLineView RecordLineView(const std::string& bytes,
                               const std::vector<pelkonv::TColumnSpan>& marked);

#endif  // PELKONV_UI_RECORD_LINE_VIEW_H_

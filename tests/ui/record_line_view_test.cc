// The record line as the problems window shows it: a ruler as long as the
// line, one character for each byte, and carets under the marked columns.

#include "ui/record_line_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kRuler84 =
    "         1         2         3         4         5         6         7"
    "         8\n"
    "123456789012345678901234567890123456789012345678901234567890123456789012"
    "345678901234\n";

TEST(RecordLineViewTest, ShowsTheLineUnderItsRulerWithTheColumnsMarked) {
  const struct {
    std::string bytes;
    std::vector<pelkonv::TColumnSpan> marked;
    std::string expected;
  } cases[] = {
      // A control byte and a Windows-1250 letter take one column each.
      {"12-05-98\x01" "12\xB9" "4", {{10, 13}},
       kRuler84 + "12-05-98\xEF\xBF\xBD" "12\xC4\x85" "4\n"
                  "         ^^^^\n"},
      // A duplicate's several fields; nothing marked for a whole line.
      {"ab", {{1, 1}, {3, 4}}, kRuler84 + "ab\n^ ^^\n"},
      {"ab", {}, kRuler84 + "ab\n\n"},
      // A line longer than the record's columns lengthens the ruler.
      {std::string(91, 'x'), {{90, 95}},
       kRuler84.substr(0, 80) + "         9\n" +
           kRuler84.substr(kRuler84.find('\n') + 1, 84) + "5678901\n" +
           std::string(91, 'x') + "\n" + std::string(89, ' ') + "^^\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bytes);
    const TRecordLineView view = RecordLineView(c.bytes, c.marked);
    EXPECT_EQ(view.Text, c.expected);
    EXPECT_EQ(view.Marked, c.marked);
  }
}

}  // namespace

#include "conversion/export_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/file_buffer.h"
#include "conversion/io_error.h"
#include "conversion/line_count.h"
#include "tests/support/temp_folder.h"

namespace pelkonv {

namespace {

struct TLine {
  std::string Text;
  bool Blank;
  bool operator==(const TLine&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TLine& line) {
  return out << '"' << line.Text << '"' << (line.Blank ? " blank" : "");
}

// Every line of the file until the input ends, keeping keep bytes of each.
std::vector<TLine> ReadAll(std::string_view bytes, std::size_t keep = 84) {
  const TTempFolder folder;
  WriteFile(folder / "eksport.txt", bytes);
  TExportReader reader((folder / "eksport.txt").string());
  std::vector<TLine> lines;
  std::string line;
  while (!reader.AtEnd()) {
    const bool blank = reader.ReadLine(line, keep);
    lines.push_back({line, blank});
  }
  reader.Close();
  return lines;
}

struct TReadCase {
  std::string_view Name;
  std::string Bytes;
  std::vector<TLine> Lines;
};

TEST(TExportReader, LineEndsAndEndOfInput) {
  const TReadCase cases[] = {
      {"empty file", "", {}},
      {"CR LF", "a\r\nb\r\n", {{"a", false}, {"b", false}}},
      {"lone CR", "a\rb\r", {{"a", false}, {"b", false}}},
      {"lone LF", "a\nb\n", {{"a", false}, {"b", false}}},
      {"LF CR is two ends", "a\n\rb", {{"a", false}, {"", true}, {"b", false}}},
      {"mixed", "a\r\n\nb\rc", {{"a", false}, {"", true}, {"b", false},
                                {"c", false}}},
      {"last line unended", "a\r\nb", {{"a", false}, {"b", false}}},
      {"empty last line", "a\r\n\r\n", {{"a", false}, {"", true}}},
      {"0x1A ends the input", "a\r\nb\x1A\r\nc\r\n", {{"a", false},
                                                       {"b", false}}},
      {"0x1A at a line start", "a\r\n\x1A" "b", {{"a", false}}},
      {"0x1A after CR", "a\r\x1A\nb", {{"a", false}}},
      {"NUL is an ordinary byte", std::string("a\0b\r\n", 5),
       {{std::string("a\0b", 3), false}}},
      {"spaces and tabs are blank", " \t \r\nx \r\n", {{" \t ", true},
                                                        {"x ", false}}},
  };
  for (const TReadCase& c : cases) {
    EXPECT_EQ(ReadAll(c.Bytes), c.Lines) << c.Name;
  }
}

TEST(TExportReader, KeepsOnlyTheFirstBytesButJudgesTheWholeLine) {
  const std::string spaces(100, ' ');
  EXPECT_EQ(ReadAll(spaces + "x\r\n" + spaces + "\r\nabcdef\r\n", 4),
            (std::vector<TLine>{{"    ", false}, {"    ", true},
                                {"abcd", false}}));
}

TEST(TExportReader, LinesLongerThanTheBuffer) {
  // A line end falling right after a block boundary, and a CR LF split
  // across two blocks.
  const std::string longLine(kFileBufferSize - 1, 'x');
  const std::vector<TLine> lines =
      ReadAll(longLine + "\r\n" + std::string(kFileBufferSize * 2, ' ') +
                  "\r\nend",
              3);
  EXPECT_EQ(lines, (std::vector<TLine>{{"xxx", false}, {"   ", true},
                                       {"end", false}}));
}

TEST(TExportReader, ReadingAfterTheEndGivesEmptyLines) {
  const TTempFolder folder;
  WriteFile(folder / "eksport.txt", "a");
  TExportReader reader((folder / "eksport.txt").string());
  std::string line;
  EXPECT_FALSE(reader.ReadLine(line, 84));
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_TRUE(reader.ReadLine(line, 84));
  EXPECT_EQ(line, "");
}

TEST(TExportReader, MissingFileThrowsItsText) {
  const TTempFolder folder;
  try {
    TExportReader reader((folder / "brak.txt").string());
    FAIL() << "no exception";
  } catch (const TIoError& error) {
    EXPECT_STREQ(error.what(), "File not found");
  }
}

struct TCountCase {
  std::string Bytes;
  std::int64_t Lines;
};

TEST(CountLines, EveryLineEndCounts) {
  const TCountCase cases[] = {
      {"", 0},
      {"a", 1},
      {"a\r\n", 1},
      {"a\r\nb", 2},
      {"a\rb\nc\r\n", 3},
      {"\n\r", 2},
      {"\r\n\r\n", 2},
      {"a\x1A\r\nb\r\n", 2},  // 0x1A does not end the count
      {std::string("a\r\nb\0c\r\nd\r\n", 11), 2},  // a zero byte does
      {std::string("\0a\r\n", 4), 0},
      {std::string(kFileBufferSize - 1, 'x') + "\r\ny", 2},
  };
  const TTempFolder folder;
  for (const TCountCase& c : cases) {
    WriteFile(folder / "eksport.txt", c.Bytes);
    EXPECT_EQ(CountLines((folder / "eksport.txt").string()), c.Lines)
        << testing::PrintToString(c.Bytes.substr(0, 20));
  }
}

TEST(CountLines, UnopenableFileNamesThePath) {
  const TTempFolder folder;
  const std::string path = (folder / "brak.txt").string();
  try {
    CountLines(path);
    FAIL() << "no exception";
  } catch (const TIoError& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot open file " + path);
  }
}

}  // namespace

}  // namespace pelkonv

#include "conversion/export/export_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "conversion/durable/file_buffer.h"
#include "conversion/export/export_file.h"
#include "tests/support/temp_folder.h"

namespace pelkonv {

namespace {

struct TLine {
  std::string Text;
  bool Blank;
  bool Zero = false;  // held a zero byte
  bool operator==(const TLine&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TLine& line) {
  return out << testing::PrintToString(line.Text)
             << (line.Blank ? " blank" : "") << (line.Zero ? " zero" : "");
}

// Every line of the file until the input ends, keeping keep bytes of each;
// each is also read again from where it begins. The file is read twice,
// copying each line and seeing it in place, and both give the same lines
// at the same offsets.
std::vector<TLine> ReadAll(std::string_view bytes, std::size_t keep = 84) {
  const TTempFolder folder;
  WriteFile(folder / "eksport.txt", bytes);
  TExportFile exported(folder / "eksport.txt");
  std::vector<TLine> lines;
  std::vector<std::int64_t> offsets;
  {
    TExportReader reader(exported.File());
    std::string line;
    while (!reader.AtEnd()) {
      const bool blank = reader.ReadLine(line, keep);
      lines.push_back({line, blank, reader.HeldZeroBytes()});
      offsets.push_back(reader.LineOffset());
      // The line read again where it began, as a window shows it.
      EXPECT_EQ(reader.LineAt(reader.LineOffset(), keep), line);
    }
  }
  TExportReader reader(exported.File());
  std::string spare;
  std::size_t i = 0;
  for (; !reader.AtEnd(); ++i) {
    const TExportReader::TLine read = reader.ReadLineInPlace(spare, keep);
    const TLine line{std::string(read.Text), read.Blank,
                     reader.HeldZeroBytes()};
    if (i >= lines.size()) {
      ADD_FAILURE() << "read in place, a further line " << line;
      continue;
    }
    EXPECT_EQ(line, lines[i]) << "read in place, line " << i;
    EXPECT_EQ(reader.LineOffset(), offsets[i]) << "read in place, line " << i;
  }
  EXPECT_EQ(i, lines.size()) << "lines read in place";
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
      {"NUL is kept and noted", std::string("a\0b\r\nc\r\n", 8),
       {{std::string("a\0b", 3), false, true}, {"c", false}}},
      {"NUL alone", std::string("\0\0\r\n", 4),
       {{std::string("\0\0", 2), false, true}}},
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

TEST(TExportReader, ZeroBytesAnywhereInTheLineAreNoted) {
  const std::string spaces(100, ' ');
  const std::string zeros(kFileBufferSize * 2, '\0');
  EXPECT_EQ(ReadAll(spaces + std::string(1, '\0') + "\r\nabc\r\n" + zeros +
                        "x\r\nend",
                    4),
            (std::vector<TLine>{{"    ", false, true},
                                {"abc", false},
                                {std::string(4, '\0'), false, true},
                                {"end", false}}));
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

TEST(TExportReader, CrAtTheBlockEndWithItsLfInTheNext) {
  // The CR LF of a line that is not the block's first.
  EXPECT_EQ(ReadAll("ab\r\n" + std::string(kFileBufferSize - 5, 'x') +
                        "\r\nend",
                    3),
            (std::vector<TLine>{{"ab", false}, {"xxx", false},
                                {"end", false}}));
}

TEST(TExportReader, ReadingAfterTheEndGivesEmptyLines) {
  const TTempFolder folder;
  WriteFile(folder / "eksport.txt", "a");
  TExportFile exported(folder / "eksport.txt");
  TExportReader reader(exported.File());
  std::string line;
  EXPECT_FALSE(reader.ReadLine(line, 84));
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_TRUE(reader.ReadLine(line, 84));
  EXPECT_EQ(line, "");
}

// The export is opened once, in its folder, and only when a regular file
// stands at its name: a link, a FIFO (whose open would wait) or a folder
// is no export, whatever it leads to.
TEST(TExportFile, OpensOnlyARegularFile) {
  const TTempFolder folder;
  WriteFile(folder / "eksport.txt", "a\r\nb");
  std::filesystem::create_symlink("eksport.txt", folder / "dowiazanie.txt");
  ASSERT_EQ(::mkfifo((folder / "fifo.txt").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "katalog.txt");
  for (const char* name :
       {"brak.txt", "dowiazanie.txt", "fifo.txt", "katalog.txt"}) {
    EXPECT_FALSE(TExportFile(folder / name).Found()) << name;
  }
  TExportFile exported(folder / "eksport.txt");
  ASSERT_TRUE(exported.Found());
  EXPECT_EQ(exported.Name(), "eksport.txt");
  char bytes[8] = {};
  EXPECT_EQ(exported.ReadAt(3, bytes, sizeof bytes), 1u);
  EXPECT_EQ(bytes[0], 'b');
}

// What takes the export's name later is not read: the run reads the file
// it opened.
TEST(TExportFile, ReadsTheFileItOpened) {
  const TTempFolder folder;
  WriteFile(folder / "eksport.txt", "first\r\n");
  TExportFile exported(folder / "eksport.txt");
  std::filesystem::rename(folder / "eksport.txt", folder / "stary.txt");
  WriteFile(folder / "eksport.txt", "decoy\r\n");
  TExportReader reader(exported.File());
  std::string line;
  reader.ReadLine(line, 84);
  EXPECT_EQ(line, "first");
}

}  // namespace

}  // namespace pelkonv

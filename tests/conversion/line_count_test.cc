#include "conversion/export/line_count.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "conversion/durable/file_buffer.h"
#include "conversion/export/export_file.h"
#include "conversion/export/export_reader.h"
#include "tests/support/temp_folder.h"

namespace pelkonv {

namespace {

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
      // 0x1A ends the count, as it ends the reader's input; a zero byte
      // is an ordinary byte to both.
      {"a\x1A\r\nb\r\n", 1},
      {"a\r\n\x1A" "b\r\n", 1},
      {"\x1A", 0},
      {std::string("a\r\nb\0c\r\nd\r\n", 11), 3},
      {std::string("\0a\r\n", 4), 1},
      {std::string(kFileBufferSize - 1, 'x') + "\r\ny", 2},
  };
  const TTempFolder folder;
  for (const TCountCase& c : cases) {
    WriteFile(folder / "eksport.txt", c.Bytes);
    TExportFile exported(folder / "eksport.txt");
    EXPECT_EQ(CountLines(exported.File()), c.Lines)
        << testing::PrintToString(c.Bytes.substr(0, 20));
  }
}

// The count sizes the progress display for the lines the reader reads.
TEST(CountLines, AgreesWithTheReader) {
  static constexpr char kBytes[] = {'\r', '\n', 0x1A, '\0', 'x', ' '};
  const TTempFolder folder;
  std::uint32_t seed = 7;
  for (int i = 0; i < 200; ++i) {
    std::string bytes(static_cast<std::size_t>(i), 'a');
    for (char& c : bytes) {
      seed = seed * 1103515245u + 12345u;
      if ((seed >> 16) % 3 == 0) c = kBytes[(seed >> 8) % sizeof kBytes];
    }
    WriteFile(folder / "eksport.txt", bytes);
    TExportFile exported(folder / "eksport.txt");
    const std::int64_t counted = CountLines(exported.File());
    // Both read the one open file from its start.
    TExportReader reader(exported.File());
    std::int64_t lines = 0;
    std::string line;
    for (; !reader.AtEnd(); ++lines) reader.ReadLine(line, 84);
    EXPECT_EQ(counted, lines)
        << testing::PrintToString(bytes);
  }
}


}  // namespace

}  // namespace pelkonv

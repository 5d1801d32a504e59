#include "conversion/export/line_count.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string>

#include "conversion/durable/file_buffer.h"
#include "tests/support/expect_io_error.h"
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
  const TIoError error =
      ExpectIoError([&] { CountLines(path); }, "Cannot open file " + path);
  EXPECT_EQ(error.Number(), ENOENT);
  EXPECT_EQ(error.Path(), path);
}

}  // namespace

}  // namespace pelkonv

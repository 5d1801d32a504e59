// Wrapping a message box's lines, in a font where every character is 10
// pixels wide.

#include "ui/vcl/text_wrap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int CharacterWidths(const std::string& text) {
  int width = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) width += 10;
  }
  return width;
}

TEST(TextWrapTest, LinesBreakAfterSeparatorsElseBetweenCharacters) {
  const struct {
    std::string text;
    int maxWidth;
    std::string wrapped;
  } cases[] = {
      {"/home/sp9abc", 120, "/home/sp9abc"},
      {"/aaa/bbb/ccc", 60, "/aaa/\nbbb/\nccc"},
      {"C:\\Logi\\eksport.txt", 100, "C:\\Logi\\\neksport.tx\nt"},
      {"nie został znaleziony", 110, "nie został \nznaleziony"},
      // A separator in the line's first half would leave it mostly empty.
      {"a/bcdefghij", 60, "a/bcde\nfghij"},
      {"abcdefgh", 30, "abc\ndef\ngh"},
      {"ąęółżźćń", 30, "ąęó\nłżź\nćń"},
      {"abc", 5, "a\nb\nc"},
      {"ab\ncdef\n", 30, "ab\ncde\nf\n"},
      {"", 30, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WrappedText(c.text, c.maxWidth, CharacterWidths), c.wrapped);
  }
}

}  // namespace

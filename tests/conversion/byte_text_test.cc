#include "conversion/text/byte_text.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace pelkonv {

namespace {

// Every text of up to 20 bytes made of spaces around one run of letters,
// at every place, so that the words of eight bytes meet the run's ends
// and the text's ends in every way; the trimmed text must be that run.
TEST(TrimSpaces, EveryPlaceOfTheText) {
  for (std::size_t size = 0; size <= 20; ++size) {
    for (std::size_t begin = 0; begin <= size; ++begin) {
      for (std::size_t end = begin; end <= size; ++end) {
        std::string text(size, ' ');
        for (std::size_t i = begin; i < end; ++i) text[i] = static_cast<char>('a' + i % 26);
        // A byte of 0xA0 differs from a space in its high bit only.
        if (end > begin) text[begin] = text[end - 1] = '\xA0';
        const std::string_view run =
            std::string_view(text).substr(begin, end - begin);
        SCOPED_TRACE('"' + text + '"');
        const std::string_view trailing = TrimTrailingSpaces(text);
        const std::string_view leading = TrimLeadingSpaces(text);
        if (run.empty()) {
          EXPECT_TRUE(trailing.empty());
          EXPECT_TRUE(leading.empty());
          continue;
        }
        EXPECT_EQ(trailing, std::string_view(text).substr(0, end));
        EXPECT_EQ(leading, std::string_view(text).substr(begin));
      }
    }
  }
}

}  // namespace

}  // namespace pelkonv

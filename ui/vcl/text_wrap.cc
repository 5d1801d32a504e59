#include "ui/vcl/text_wrap.h"

#include <vector>

namespace {

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

bool IsBreakAfter(char c) { return c == '/' || c == '\\' || c == ' '; }

// The ends of line's characters, in bytes.
std::vector<std::size_t> CharacterEnds(const std::string& line) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 1; i <= line.size(); ++i) {
    if (i == line.size() || !IsContinuationByte(line[i])) ends.push_back(i);
  }
  return ends;
}

// Where the first line of a too-wide line ends, in bytes.
std::size_t BreakPoint(const std::string& line, int maxWidth,
                       const TTextWidth& width) {
  const std::vector<std::size_t> ends = CharacterEnds(line);
  // The most characters that fit, one at least.
  std::size_t fitting = 1;
  std::size_t tooMany = ends.size();
  while (tooMany - fitting > 1) {
    const std::size_t middle = fitting + (tooMany - fitting) / 2;
    if (width(line.substr(0, ends[middle - 1])) <= maxWidth) {
      fitting = middle;
    } else {
      tooMany = middle;
    }
  }
  // A separator too early would leave a line mostly empty.
  for (std::size_t count = fitting; count > fitting / 2; --count) {
    if (IsBreakAfter(line[ends[count - 1] - 1])) return ends[count - 1];
  }
  return ends[fitting - 1];
}

void AppendWrapped(std::string line, int maxWidth, const TTextWidth& width,
                   std::string& text) {
  while (!line.empty() && width(line) > maxWidth) {
    const std::size_t end = BreakPoint(line, maxWidth, width);
    if (end == line.size()) break;  // a single character
    text += line.substr(0, end);
    text += '\n';
    line.erase(0, end);
  }
  text += line;
}

}  // namespace

std::string WrappedText(const std::string& Text, int MaxWidth,
                        const TTextWidth& Width) {
  std::string text;
  std::size_t start = 0;
  for (std::size_t end; (end = Text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    AppendWrapped(Text.substr(start, end - start), MaxWidth, Width, text);
    text += '\n';
  }
  AppendWrapped(Text.substr(start), MaxWidth, Width, text);
  return text;
}

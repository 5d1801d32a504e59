/*
 * Folds line ends in one pass over the bytes.
 */
#include "ui/vcl/line_breaks.h"

std::string PlainLineBreaks(const std::string& Text) {
  std::string plain;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c != '\r' && c != '\n') {
      plain += c;
      continue;
    }
    plain += '\n';
    // Equal neighbours never pair, so LF LF stays two breaks.
    const char pair = c == '\r' ? '\n' : '\r';
    if (i + 1 < Text.size() && Text[i + 1] == pair) ++i;
  }
  return plain;
}

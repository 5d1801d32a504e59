#include "conversion/targets/adif/standard_header.h"

#include "conversion/text/byte_text.h"
#include "conversion/text/transliteration.h"

namespace pelkonv {

std::string StandardHeaderText(std::string_view logName) {
  const std::string_view name =
      TrimLeadingSpaces(TrimTrailingSpaces(logName));
  std::string text = "Pelkonv: log Vardun ";
  const std::size_t start = text.size();
  text.resize(start + name.size() * kMaxAsciiForm);
  char* end = WriteAscii(text.data() + start, name);
  text.resize(static_cast<std::size_t>(end - text.data()));
  for (std::size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '<' || c == '>' || c == '&' || c == '-') text[i] = '?';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

}  // namespace pelkonv

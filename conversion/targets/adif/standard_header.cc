/*
 * Makes the two computed texts of the file headers: the line with the log's name and the UTC
 * timestamp.
 */
#include "conversion/targets/adif/standard_header.h"

#include <chrono>
#include <cstdio>

#include "conversion/text/byte_text.h"
#include "conversion/text/transliteration.h"

namespace pelkonv {

std::string StandardHeaderText(std::string_view logName) {
  const std::string_view name = TrimAsciiSpaces(logName);
  std::string text = "Pelkonv: log Vardun ";
  const std::size_t start = text.size();
  // Sized for the longest form each byte may take, as WriteAscii writes through a bare pointer;
  // the second resize cuts off the unused end.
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

std::string AdifTimestamp(std::int64_t seconds) {
  using namespace std::chrono;
  // Division rounds toward zero, so a negative remainder takes one more day off: -1 gives day -1
  // and 86399 seconds into it, 1969-12-31 23:59:59.
  const sys_days day{days{seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0)}};
  const std::int64_t inDay = seconds - day.time_since_epoch().count() * 86400;
  const year_month_day date{day};
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02u%02u %02d%02d%02d",
                static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()),
                static_cast<int>(inDay / 3600),
                static_cast<int>(inDay / 60 % 60),
                static_cast<int>(inDay % 60));
  return text;
}

}  // namespace pelkonv

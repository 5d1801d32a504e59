/*
 * Three independent readers that tests hold against each other. CheckAdif is the strict one: it
 * walks the output element by element and stops at the first departure from the expected form,
 * naming the byte. ReadAdifRecords is lenient and returns the field values, while CountRecordLines
 * works on the input side and tells how many records to expect.
 */
#include "tests/support/adif_check.h"

#include <algorithm>
#include <cctype>

namespace {

// Matched whole, with its padding and CR LF, so a header end laid out otherwise is reported as
// missing.
constexpr std::string_view kHeaderEnd =
    "                                                     <eoh>\r\n";

bool IsSeparator(char c) { return c == ' ' || c == '\r' || c == '\n'; }

TAdifCheck Fail(std::string error, std::size_t at) {
  TAdifCheck check;
  check.Error = std::move(error) + " at byte " + std::to_string(at);
  return check;
}

}  // namespace

TAdifCheck CheckAdif(std::string_view adif) {
  std::size_t at = adif.find(kHeaderEnd);
  if (at == std::string_view::npos) return Fail("no <eoh> line", 0);
  at += kHeaderEnd.size();
  std::size_t records = 0;
  while (true) {
    while (at < adif.size() && IsSeparator(adif[at])) ++at;
    if (at == adif.size()) break;
    if (adif[at] != '<') return Fail("text outside an element", at);
    const std::size_t end = adif.find_first_of(":>", at);
    if (end == std::string_view::npos) return Fail("unended tag", at);
    const std::string_view name = adif.substr(at + 1, end - at - 1);
    if (adif[end] == '>') {
      // Case counts here: "<EOR>" fails, though ReadAdifRecords would take it.
      if (name != "eor") return Fail("tag without length", at);
      ++records;
      at = end + 1;
      continue;
    }
    std::size_t length = 0;
    std::size_t p = end + 1;
    for (; p < adif.size() && adif[p] >= '0' && adif[p] <= '9'; ++p) {
      length = length * 10 + static_cast<std::size_t>(adif[p] - '0');
    }
    // Refuses a tag with no digits, one cut off by the end of the input, and anything but ">"
    // behind the digits, so "<A:3:S>" fails as well.
    if (p == end + 1 || p == adif.size() || adif[p] != '>') {
      return Fail("bad length", at);
    }
    // Jumps over the value unread, so it may hold "<" itself. In "<A:3>xyz <eor>" p is 4 and at
    // becomes 8, the space; with a 2 announced it would be 7, the "z", and fail below.
    at = p + 1 + length;
    if (at > adif.size()) return Fail("value beyond the end", p);
    if (at < adif.size() && !IsSeparator(adif[at]) && adif[at] != '<') {
      return Fail("value longer than announced", p);
    }
  }
  TAdifCheck check;
  check.Ok = true;
  check.Records = records;
  return check;
}

std::size_t CountRecordLines(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\x1A'));
  std::size_t lineNumber = 0;
  std::size_t records = 0;
  std::size_t at = 0;
  while (at < bytes.size()) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", at),
                                     bytes.size());
    const std::string_view line = bytes.substr(at, end - at);
    // Blank lines raise lineNumber too, so the first six are skipped whatever they hold.
    if (++lineNumber > 6 &&
        line.find_first_not_of(" \t") != std::string_view::npos &&
        line.find('\0') == std::string_view::npos) {
      ++records;
    }
    at = end;
    if (at < bytes.size()) {
      // CR LF is one line end; taken as two it would add an empty line and shift the count to
      // seven.
      at += bytes.compare(at, 2, "\r\n") == 0 ? 2 : 1;
    }
  }
  return records;
}

std::vector<TAdifFields> ReadAdifRecords(std::string_view adif) {
  std::string lower(adif);
  // Changes bytes one for one, so offsets found in lower hold in adif as well; names are taken
  // from lower, values from adif with their case kept.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  });
  std::size_t at = lower.find("<eoh>");
  at = at == std::string::npos ? 0 : at + 5;
  std::vector<TAdifFields> records;
  TAdifFields fields;
  while ((at = adif.find('<', at)) != std::string_view::npos) {
    const std::size_t close = adif.find('>', at);
    if (close == std::string_view::npos) break;
    const std::string tag = lower.substr(at + 1, close - at - 1);
    const std::size_t colon = tag.find(':');
    if (colon == std::string::npos) {
      if (tag == "eor") {
        records.push_back(std::move(fields));
        fields.clear();
      }
      at = close + 1;
      continue;
    }
    const std::size_t length = std::stoul(tag.substr(colon + 1));
    // A length reaching past the end gives a shortened value, and the next find then starts beyond
    // the input and ends the loop.
    fields[tag.substr(0, colon)] = std::string(adif.substr(close + 1, length));
    at = close + 1 + length;
  }
  return records;
}

/*
 * Takes the time from SOURCE_DATE_EPOCH when that parses and from the system clock otherwise, so a
 * malformed value is passed over silently.
 */
#include "conversion/run/creation_time.h"

#include <chrono>
#include <cstdlib>

namespace pelkonv {

namespace {

// 10000-01-01 00:00:00 UTC: later moments have no four-digit year.
constexpr std::int64_t kEndOfYear9999 = 253402300800;

}  // namespace

std::optional<std::int64_t> ParseSourceDateEpoch(std::string_view text) {
  // Twelve digits are enough for the limit, 253402300800, and keep the sum at most 999999999999,
  // far from overflowing 64 bits.
  if (text.empty() || text.size() > 12) return std::nullopt;
  std::int64_t seconds = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    seconds = seconds * 10 + (c - '0');
  }
  if (seconds >= kEndOfYear9999) return std::nullopt;
  return seconds;
}

std::int64_t CreationTime() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    if (const auto seconds = ParseSourceDateEpoch(epoch)) return *seconds;
  }
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace pelkonv

#ifndef PELKONV_CONVERSION_QSO_CALENDAR_H_
#define PELKONV_CONVERSION_QSO_CALENDAR_H_

// Dates and times as the export writes them: two digits for each part.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pelkonv {

// Bit 1 << order for each TDateOrder in which the three two-digit parts at
// columns 1-2, 4-5 and 7-8 of a line make a calendar date (years after 50
// of the 1900s, the others of the 2000s).
unsigned DateFits(std::string_view line);

// The two digits at text[at] and text[at + 1] as a number, or 100 when they
// are none (also for a text that ends before them). Inline, as every
// record's date and time ask it.
inline int TwoDigits(std::string_view text, std::size_t at) {
  if (text.size() < at + 2) return 100;
  const unsigned tens = static_cast<unsigned char>(text[at]) - unsigned{'0'};
  const unsigned ones =
      static_cast<unsigned char>(text[at + 1]) - unsigned{'0'};
  return tens < 10 && ones < 10 ? static_cast<int>(tens * 10 + ones) : 100;
}

// Whether time is HHMM from 0000 to 2359.
inline bool IsTime(std::string_view time) {
  return time.size() == 4 && TwoDigits(time, 0) <= 23 &&
         TwoDigits(time, 2) <= 59;
}

// The latest calendar day anywhere on Earth (UTC+14) at the moment given in
// seconds since 1970-01-01 00:00 UTC, as "YYYYMMDD": a QSO dated after it
// is in the future in every time zone.
std::string LatestDay(std::int64_t seconds);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_QSO_CALENDAR_H_

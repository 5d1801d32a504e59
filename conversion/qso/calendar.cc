#include "conversion/qso/calendar.h"

#include <array>
#include <chrono>
#include <cstdio>

#include "pelkonv/date_order.h"

namespace pelkonv {

namespace {

// What TwoDigits gives for no number; the checks below take most records
// without a branch on their bytes, whose problems come at random.
constexpr int kNoNumber = 100;

// For a day and a month of two digits each (or kNoNumber): whether they make
// a date in every year (kAlways), only in leap years (kLeapOnly: February
// 29) or never.
enum : unsigned char { kNever, kAlways, kLeapOnly };
constexpr auto kDayMonth = [] {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  std::array<std::array<unsigned char, kNoNumber + 1>, kNoNumber + 1> table{};
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= kDays[month - 1]; ++day) {
      table[static_cast<std::size_t>(day)][static_cast<std::size_t>(month)] =
          kAlways;
    }
  }
  table[29][2] = kLeapOnly;
  return table;
}();

// Whether day, month and two-digit year (of the 1900s after 50) make a
// calendar date; each is kNoNumber when it is no number.
inline bool IsCalendarDate(int day, int month, int year) {
  const unsigned char fits =
      kDayMonth[static_cast<std::size_t>(day)][static_cast<std::size_t>(month)];
  if (year == kNoNumber) return false;
  if (fits != kLeapOnly) return fits == kAlways;
  const int fullYear = (year > 50 ? 1900 : 2000) + year;
  return fullYear % 4 == 0 && (fullYear % 100 != 0 || fullYear % 400 == 0);
}

}  // namespace

unsigned DateFits(std::string_view line) {
  const int p1 = TwoDigits(line, 0);  // columns 1-2
  const int p2 = TwoDigits(line, 3);  // 4-5
  const int p3 = TwoDigits(line, 6);  // 7-8
  return unsigned{IsCalendarDate(p1, p2, p3)} << dfDDMMRR |
         unsigned{IsCalendarDate(p2, p1, p3)} << dfMMDDRR |
         unsigned{IsCalendarDate(p3, p2, p1)} << dfRRMMDD;
}

std::string LatestDay(std::int64_t seconds) {
  using namespace std::chrono;
  constexpr std::int64_t kAhead = 14 * 3600;  // UTC+14
  const std::int64_t local = seconds + kAhead;
  const sys_days day{days{local / 86400 - (local % 86400 < 0 ? 1 : 0)}};
  const year_month_day date{day};
  char text[16];
  std::snprintf(text, sizeof text, "%04d%02u%02u",
                static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

}  // namespace pelkonv

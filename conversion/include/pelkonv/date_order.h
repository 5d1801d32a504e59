#ifndef PELKONV_DATE_ORDER_H_
#define PELKONV_DATE_ORDER_H_

#include <array>
#include <cstdint>
#include <string>

namespace pelkonv {

// The order in which the export writes the parts of its two-digit dates.
enum TDateOrder {
  dfDDMMRR,  // day-month-year, the default
  dfMMDDRR,  // month-day-year
  dfRRMMDD,  // year-month-day
};

inline constexpr int kDateOrders = 3;

// "DD-MM-RR", "MM-DD-RR", "RR-MM-DD": the order as the user chooses it.
const char* DateOrderName(TDateOrder order);

// What the record lines of an export hold, whatever the date order.
struct TDateSurvey {
  // Dates that are no calendar date in each order, by TDateOrder.
  std::array<std::int64_t, kDateOrders> Impossible = {};
  // Record lines that hold a QSO: a calendar date in some order and a time.
  std::int64_t Qsos = 0;
};

// Reads the export at sourcePath (taken byte for byte) for TDateSurvey; an
// empty survey when no regular file stands there. Throws TIoError when it
// cannot be read. (A conversion surveys the export it has opened instead:
// see TUserInterface::ChoosesDateOrder.)
TDateSurvey SurveyDates(const std::string& sourcePath);

}  // namespace pelkonv

#endif  // PELKONV_DATE_ORDER_H_

#ifndef PELKONV_DATE_ORDER_H_
#define PELKONV_DATE_ORDER_H_

namespace pelkonv {

// The order in which the export writes the parts of its two-digit dates.
enum TDateOrder {
  dfDDMMRR,  // day-month-year, the default
  dfMMDDRR,  // month-day-year
  dfRRMMDD,  // year-month-day
};

}  // namespace pelkonv

#endif  // PELKONV_DATE_ORDER_H_

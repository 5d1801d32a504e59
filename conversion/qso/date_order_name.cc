/*
 * Looks up a date order's name by its value, which must be below kDateOrders.
 */
#include <array>

#include "pelkonv/date_order.h"

namespace pelkonv {

const char* DateOrderName(TDateOrder order) {
  constexpr std::array<const char*, kDateOrders> kNames = {
      "DD-MM-RR", "MM-DD-RR", "RR-MM-DD"};
  return kNames[order];
}

}  // namespace pelkonv

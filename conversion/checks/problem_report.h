#ifndef PELKONV_CONVERSION_CHECKS_PROBLEM_REPORT_H_
#define PELKONV_CONVERSION_CHECKS_PROBLEM_REPORT_H_

// The problems of a run gathered for the user: counted by kind, the first
// few of each kind kept, then put into the report that the user interface
// shows. Memory stays bounded whatever the export's length.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "conversion/qso/problem.h"
#include "pelkonv/date_order.h"
#include "pelkonv/user_interface.h"

namespace pelkonv {

class TProblemGatherer {
 public:
  // The problems of each kind kept for the report, and of all kinds.
  static constexpr std::size_t kFirstOfEachKind = 3;
  static constexpr std::size_t kFirstOfAll = 12;

  // order is the run's date order, which the report names.
  explicit TProblemGatherer(TDateOrder order) : order_(order) {}

  void Add(const TProblem& problem);
  std::int64_t Count() const { return count_; }

  // The report of the problems added, with the QSOs they left out, the
  // advice on the date order and the one order that fits every date.
  TProblemReport Report(std::int64_t leftOut, std::string advice,
                        std::optional<TDateOrder> order) const;

 private:
  TDateOrder order_;
  std::int64_t count_ = 0;
  std::array<std::int64_t, kProblemKinds> byKind_ = {};
  std::array<std::int64_t, kProblemKinds> firstLine_ = {};
  std::array<std::vector<std::string>, kProblemKinds> first_;
};

// "94 częstotliwości nie są liczbą (pierwsza w wierszu 311)": count
// problems of kind, the first on line; order names the date order.
std::string KindLine(TProblemKind kind, std::int64_t count, std::int64_t line,
                     TDateOrder order);
// "94 częstotliwości nie są liczbą": the same without the first line.
std::string CountedKind(TProblemKind kind, std::int64_t count,
                        TDateOrder order);
// "częstotliwość nie jest liczbą": the kind's phrase for one problem.
std::string KindName(TProblemKind kind, TDateOrder order);
// The kinds with problems, in the fixed order of kinds, from the count of
// each: what a problem list's Kinds() gives.
std::vector<TKindCount> KindCounts(
    const std::array<std::int64_t, kProblemKinds>& counts, TDateOrder order);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_CHECKS_PROBLEM_REPORT_H_

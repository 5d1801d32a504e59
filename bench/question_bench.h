#ifndef PELKONV_BENCH_QUESTION_BENCH_H_
#define PELKONV_BENCH_QUESTION_BENCH_H_

// What the benchmarks that run a conversion up to the question before
// replacing share: a user interface that shows no progress and keeps the
// problems as a window does, messages going to standard error, and the
// process's peak memory as a figure, and the date order named on their
// command line.

#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "pelkonv/date_order.h"
#include "pelkonv/user_interface.h"

class TQuietUi : public pelkonv::TUserInterface {
 public:
  void MessageBox(const std::string& text, const std::string&,
                  pelkonv::TMessageIcon) override {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  void CreateProgress() override {}
  void SetProgressMax(std::int64_t) override {}
  void ShowProgress() override {}
  void SetProgressPosition(std::int64_t) override {}
  void RepaintProgress() override {}
  void CloseProgress() override {}
  void ReportProblem(std::int64_t, const std::string&) override {}
  void ReportProblemCount(const pelkonv::TProblemReport&) override {}

  // Prints "NAME KB": the most memory the process has held so far.
  static void PrintPeak(const char* name) {
    struct rusage usage;
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%s %ld\n", name, usage.ru_maxrss);
  }
};

// The order named so ("MM-DD-RR"); DD-MM-RR for any other name.
inline pelkonv::TDateOrder OrderNamed(const char* name) {
  for (int i = 0; i < pelkonv::kDateOrders; ++i) {
    const auto order = static_cast<pelkonv::TDateOrder>(i);
    if (std::strcmp(name, pelkonv::DateOrderName(order)) == 0) return order;
  }
  return pelkonv::dfDDMMRR;
}

#endif  // PELKONV_BENCH_QUESTION_BENCH_H_

// Times a conversion up to the question before replacing, with the run's
// problems listed for it or not, and what the list does for a window:
//   problem_list EXPORT ORDER            the question as before the list
//   problem_list EXPORT ORDER --list [SAVED]
//                                        with the list; its kind filters
//                                        timed, and the list saved to
//                                        SAVED when given
// Prints one line "name value" per figure; the peak memory is the
// process's own (ru_maxrss), so each way is run as a process of its own.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/question_bench.h"
#include "pelkonv/log_converter.h"
#include "pelkonv/problem_list.h"

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

class TBenchUi : public TQuietUi {
 public:
  TBenchUi(bool list, const char* saved) : list_(list), saved_(saved) {}

  TClock::time_point Start;

  bool KeepsProblemList() const override { return list_; }

  pelkonv::TAnswer AskBeforeReplacing(
      const pelkonv::TProblemReport& report) override {
    std::printf("question_s %.3f\n", Seconds(Start));
    std::printf("problems %lld\n", static_cast<long long>(report.Count));
    PrintPeak("peak_at_question_kb");
    if (report.List == nullptr) return pelkonv::anCancel;
    const pelkonv::TProblemList& list = *report.List;
    for (const pelkonv::TKindCount& kind : list.Kinds()) {
      const TClock::time_point start = TClock::now();
      const std::size_t rows = list.RowsOfKind(kind.Kind).size();
      std::printf("filter_s %.4f %zu %s\n", Seconds(start), rows,
                  kind.Name.c_str());
    }
    // A view scrolled to the end, then about a screenful of rows there.
    TClock::time_point start = TClock::now();
    std::size_t bytes = 0;
    for (std::int64_t row = list.Size() - 40; row < list.Size(); ++row) {
      bytes += list.At(row).Text.size() + list.RecordLine(row).size() +
               list.Columns(row).size();
    }
    std::printf("last_40_rows_s %.4f (%zu bytes)\n", Seconds(start), bytes);
    if (saved_ != nullptr) {
      start = TClock::now();
      list.Save(saved_);
      std::printf("save_s %.3f\n", Seconds(start));
    }
    PrintPeak("peak_kb");
    return pelkonv::anCancel;
  }

 private:
  bool list_;
  const char* saved_;
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: problem_list EXPORT ORDER [--list [SAVED]]\n");
    return 2;
  }
  const bool list = argc > 3 && std::strcmp(argv[3], "--list") == 0;
  TBenchUi ui(list, argc > 4 ? argv[4] : nullptr);
  pelkonv::TLogConverter converter(ui);
  ui.Start = TClock::now();
  converter.Convert(argv[1], OrderNamed(argv[2]));
  return 0;
}

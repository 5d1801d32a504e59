/*
 * Repeats a test step with the fault moved one call further each time, until a run passes in which
 * it does not fire. ConvertAtStep makes one such run and sets Fired and Context; the step function
 * that calls it adds the Problems it finds, and Sweep gathers these into failures raised after the
 * loop.
 */
#include "tests/faults/sweep.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

namespace {

// Runs reported in full; the rest only counted.
constexpr int kRunsShown = 4;

}  // namespace

void Sweep(const std::string& name, int limit,
           const std::function<TSweepStep(int n)>& step) {
  int fired = 0;
  int failing = 0;
  std::string report;
  bool ended = false;
  for (int n = 1; n <= limit; ++n) {
    const TSweepStep result = step(n);
    if (!result.Problems.Empty()) {
      if (++failing <= kRunsShown) {
        report += "at call " + std::to_string(n) + ": " + result.Context +
                  "\n" + result.Problems.Text();
      }
    }
    // Tested only after the problems are counted, so the run without a fault is judged too. With
    // three calls to hit, n = 4 ends the loop and fired stays 3.
    if (!result.Fired) {
      ended = true;
      break;
    }
    ++fired;
  }
  std::cout << "[ sweep ] " << name << ": fired at " << fired << " call(s), "
            << failing << " run(s) with problems\n";
  if (!ended) {
    ADD_FAILURE() << name << ": the fault still fires at call " << limit;
  }
  if (fired == 0) {
    ADD_FAILURE() << name << ": the fault never fired, so nothing was tested";
  }
  if (failing > 0) {
    ADD_FAILURE() << name << ": " << failing << " of " << fired + 1
                  << " runs went wrong"
                  << (failing > kRunsShown ? ", the first ones:\n" : ":\n")
                  << report;
  }
}

TChildResult ConvertAtStep(const TConversionFolder& folder,
                           const TFaultLog& log, const std::string& base,
                           const std::string& spec, TSweepStep& step) {
  folder.Reset();
  const std::string plan = Plan({base, spec});
  TChildResult run = Convert(folder, plan, &log);
  // Asks about spec alone: base is in force at each step, so its own firing must not keep the
  // sweep going.
  const std::vector<std::string> fired = log.Fired(spec);
  step.Fired = !fired.empty();
  step.Context = (step.Fired ? fired.front() : spec + " did not fire") + "; " +
                 run.How() +
                 "\n  to reproduce: " + Reproducer(plan, folder.Target());
  return run;
}

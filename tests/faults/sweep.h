#ifndef PELKONV_TESTS_FAULTS_SWEEP_H_
#define PELKONV_TESTS_FAULTS_SWEEP_H_

#include <functional>
#include <string>

#include "tests/faults/child.h"
#include "tests/faults/conversion.h"
#include "tests/faults/outcome.h"

// One run of a sweep at call number N.
struct TSweepStep {
  bool Fired = false;   // the fault fired: the sweep goes on
  std::string Context;  // what fired, and how to reproduce it
  TProblems Problems;
};

// Runs step at N = 1, 2, ... until the fault no longer fires (at most
// limit times), then reports the problems of every run as one failure of
// the test, the first few in full; a fault that never fires fails the test
// too, as it tested nothing. Prints one line saying how far it went.
void Sweep(const std::string& name, int limit,
           const std::function<TSweepStep(int n)>& step);

// Converts the folder's export anew under the plans base and spec, spec
// being the fault at this step's call; notes in step whether it fired,
// what it did and how to reproduce it.
TChildResult ConvertAtStep(const TConversionFolder& folder,
                           const TFaultLog& log, const std::string& base,
                           const std::string& spec, TSweepStep& step);

#endif  // PELKONV_TESTS_FAULTS_SWEEP_H_

#ifndef PELKONV_TESTS_FAULTS_SWEEP_H_
#define PELKONV_TESTS_FAULTS_SWEEP_H_

#include <functional>
#include <string>

#include "tests/faults/outcome.h"

// One run of a sweep at call number N.
struct TSweepStep {
  bool Fired = false;   // the fault fired: the sweep goes on
  std::string Context;  // what fired, and how to reproduce it
  TProblems Problems;
};

// Runs step at N = 1, 2, ... until the fault no longer fires (at most
// limit times), then reports the problems of every run as one failure of
// the test, the first few in full. Prints one line saying how far it went.
void Sweep(const std::string& name, int limit,
           const std::function<TSweepStep(int n)>& step);

#endif  // PELKONV_TESTS_FAULTS_SWEEP_H_

// SIGINT, SIGTERM and SIGHUP during a conversion: pelkonv-cli removes its
// temporaries, puts back any earlier output already replaced and dies by
// that signal, leaving one set of outputs. A file size limit exceeded is an
// ordinary failure, not a death by SIGXFSZ.

#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <time.h>

#include <cerrno>
#include <iostream>
#include <ostream>
#include <string>

#include "tests/faults/child.h"
#include "tests/faults/conversion.h"
#include "tests/faults/outcome.h"
#include "tests/faults/sweep.h"

namespace {

constexpr int kMostCalls = 1000;

struct TSignalCase {
  const char* Name;
  const char* Base;  // a plan in force in every run (the file system)
  int Signal;
  bool After;  // sent after the call rather than before it
};

void PrintTo(const TSignalCase& c, std::ostream* os) { *os << c.Name; }

std::string SignalAction(int signal, bool after) {
  const char* name = signal == SIGINT    ? "SIGINT"
                     : signal == SIGTERM ? "SIGTERM"
                                         : "SIGHUP";
  return std::string(name) + (after ? "-after" : "");
}

// The signal arrives at each call of the conversion in turn.
class SignalAtEveryCall : public testing::TestWithParam<TSignalCase> {};

TEST_P(SignalAtEveryCall, DiesByItLeavingOneSetAndNothingElse) {
  const TSignalCase& c = GetParam();
  const TConversionFolder folder;
  const TFaultLog log;
  Sweep(c.Name, kMostCalls, [&](int n) {
    TSweepStep step;
    const std::string spec =
        "any:" + std::to_string(n) + ":" + SignalAction(c.Signal, c.After);
    const TChildResult run = ConvertAtStep(folder, log, c.Base, spec, step);
    if (!step.Fired) {
      CheckSucceeded(folder, run, step.Problems);
    } else {
      if (!run.KilledBy(c.Signal)) {
        step.Problems.Add(run.How() + " where death by signal " +
                          std::to_string(c.Signal) + " was due; stderr " +
                          testing::PrintToString(run.Err));
      }
      CheckConsistent(folder, step.Problems);
    }
    CheckLeftovers(folder, false, step.Problems);
    CheckCleanRun(folder, step.Problems, c.Base);
    return step;
  });
}

INSTANTIATE_TEST_SUITE_P(
    Moments, SignalAtEveryCall,
    testing::Values(
        TSignalCase{"SIGINT_before", "", SIGINT, false},
        TSignalCase{"SIGTERM_before", "", SIGTERM, false},
        TSignalCase{"SIGHUP_after", "", SIGHUP, true},
        TSignalCase{"SIGTERM_after", "", SIGTERM, true},
        TSignalCase{"nolinks_SIGINT_before", kNoLinks, SIGINT, false},
        TSignalCase{"nolinks_SIGHUP_after", kNoLinks, SIGHUP, true}),
    [](const testing::TestParamInfo<TSignalCase>& info) {
      return std::string(info.param.Name);
    });

void Sleep(int milliseconds) {
  timespec pause{milliseconds / 1000, (milliseconds % 1000) * 1000000L};
  while (::nanosleep(&pause, &pause) != 0 && errno == EINTR) {
  }
}

// A large export takes a fraction of a second; signals come at moments
// spread over it. A run that ends before its signal must have succeeded.
TEST(SignalDuringALargeConversion, DiesByItLeavingOneSetAndNothingElse) {
  const TConversionFolder folder(GeneratedExport(500000));
  CleanConversion(folder.ExportBytes(), folder.ExportName());
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  int killed = 0;
  int runs = 0;
  for (const int delay : {5, 30, 60, 100, 140, 180}) {
    for (const int signal : signals) {
      SCOPED_TRACE(std::string(::strsignal(signal)) + " after " +
                   std::to_string(delay) + " ms");
      folder.Reset();
      TChild child(Cli(), ConversionArgs(folder), ConversionOptions(folder));
      Sleep(delay);
      child.Signal(signal);
      const TChildResult run = child.Wait();
      TProblems problems;
      ++runs;
      if (run.KilledBy(signal)) {
        ++killed;
        CheckConsistent(folder, problems);
      } else {
        CheckSucceeded(folder, run, problems);
      }
      CheckLeftovers(folder, false, problems);
      EXPECT_TRUE(problems.Empty()) << run.How() << "\n" << problems.Text();
    }
  }
  std::cout << "[ signals ] " << killed << " of " << runs
            << " runs died by their signal, the others had finished\n";
}

// RLIMIT_FSIZE is exceeded: the write fails with EFBIG instead of the
// process dying by SIGXFSZ, which the child is given with its default
// action.
TEST(FileSizeLimit, ExceededIsAnOrdinaryFailure) {
  struct TLimitCase {
    int Records;  // 0: the sample export
    rlim_t Limit;
  };
  for (const TLimitCase& c :
       {TLimitCase{0, 1024}, TLimitCase{20000, 1 << 20}}) {
    SCOPED_TRACE(std::to_string(c.Records) + " records, " +
                 std::to_string(c.Limit) + " bytes");
    const TConversionFolder folder(c.Records == 0 ? SmallExport()
                                                  : GeneratedExport(c.Records));
    TChildOptions options = ConversionOptions(folder);
    options.FileSizeLimit = c.Limit;
    const TChildResult run = RunChild(Cli(), ConversionArgs(folder), options);
    TProblems problems;
    CheckFailed(folder, run, {ErrorMessage(EFBIG)}, problems);
    CheckLeftovers(folder, false, problems);
    EXPECT_TRUE(problems.Empty()) << problems.Text();
  }
}

}  // namespace

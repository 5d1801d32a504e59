// pelkonv-cli killed with SIGKILL at any call of a conversion, before or
// after the call: the next conversion in the folder puts one set of outputs
// back (all earlier or all new) from the dead run's journal and removes its
// leftovers, whether that conversion then fails or succeeds, and even when
// it is killed itself while doing so.

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "tests/faults/conversion.h"
#include "tests/faults/outcome.h"
#include "tests/faults/sweep.h"

namespace {

// Far more calls than a conversion of the sample export makes.
constexpr int kMostCalls = 1000;

// A conversion that fails after it has dealt with dead runs: no thread that
// writes an output can start.
constexpr char kFailingRun[] = "pthread_create:1+:EAGAIN";

struct TCrashCase {
  const char* Name;
  const char* Base;    // a plan in force in every run (the file system)
  const char* Moment;  // "kill": before the call; "kill-after": after it
  const char* Target = kDx4win;
};

void PrintTo(const TCrashCase& c, std::ostream* os) { *os << c.Name; }

// Kills a conversion of the folder's export at the nth call of family;
// gives false when the run made fewer calls.
bool KillAt(const TConversionFolder& folder, const TFaultLog& log,
            const std::string& plan, const std::string& spec,
            TSweepStep& step) {
  const TChildResult run = Convert(folder, Plan({plan, spec}), &log);
  const std::vector<std::string> fired = log.Fired(spec);
  step.Context += (fired.empty() ? spec + " did not fire" : fired.front()) +
                  "; " + run.How() + "\n  ";
  if (fired.empty()) return false;
  if (!run.KilledBy(SIGKILL)) {
    step.Problems.Add(spec + " ended in " + run.How() + ", not in SIGKILL");
  }
  return true;
}

// A run that fails after a crash: exit 1 with its own message, one set of
// outputs, nothing of either run left.
void CheckFailingRun(const TConversionFolder& folder, const std::string& base,
                     TSweepStep& step) {
  const std::string plan = Plan({base, kFailingRun});
  step.Context += "then: " + ReproducerThen(plan, folder.Target()) + "\n  ";
  const TChildResult run = Convert(folder, plan);
  if (!run.Exited(1) || run.Err != ErrorMessage(EAGAIN)) {
    step.Problems.Add("the failing run after the crash ended in " + run.How() +
                      " with " + testing::PrintToString(run.Err));
  }
  CheckConsistent(folder, step.Problems);
  CheckLeftovers(folder, false, step.Problems);
}

class CrashAtEveryCall : public testing::TestWithParam<TCrashCase> {
 protected:
  // Sweeps the crash over every call; after each, follow runs in the folder.
  void SweepCrashes(const std::string& name,
                    const std::function<void(TSweepStep&)>& follow) {
    const TCrashCase& c = GetParam();
    Sweep(name + "_" + c.Name, kMostCalls, [&](int n) {
      TSweepStep step;
      folder_.Reset();
      const std::string spec = "any:" + std::to_string(n) + ":" + c.Moment;
      step.Context = "to reproduce: " +
                     Reproducer(Plan({c.Base, spec}), c.Target) + "\n  ";
      step.Fired = KillAt(folder_, log_, c.Base, spec, step);
      if (!step.Fired) {
        CheckSucceeded(folder_, Convert(folder_, c.Base), step.Problems);
        return step;
      }
      follow(step);
      return step;
    });
  }

  const TConversionFolder folder_{SmallExport(), "eksport.txt",
                                  GetParam().Target};
  const TFaultLog log_;
};

TEST_P(CrashAtEveryCall, AFailingRunThenASucceedingOneFindOneSet) {
  const std::string base = GetParam().Base;
  SweepCrashes("crash_fail_succeed", [&](TSweepStep& step) {
    CheckFailingRun(folder_, base, step);
    step.Context += "then: " + ReproducerThen(base, folder_.Target());
    CheckCleanRun(folder_, step.Problems, base);
  });
}

TEST_P(CrashAtEveryCall, ASucceedingRunClearsTheDeadRun) {
  const std::string base = GetParam().Base;
  SweepCrashes("crash_succeed", [&](TSweepStep& step) {
    step.Context += "then: " + ReproducerThen(base, folder_.Target());
    CheckCleanRun(folder_, step.Problems, base);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Kill, CrashAtEveryCall,
    testing::Values(TCrashCase{"before", "", "kill"},
                    TCrashCase{"after", "", "kill-after"},
                    TCrashCase{"nolinks_before", kNoLinks, "kill"},
                    TCrashCase{"nolinks_after", kNoLinks, "kill-after"},
                    // The standard target's three outputs.
                    TCrashCase{"adif_before", "", "kill", kAdif},
                    TCrashCase{"adif_nolinks_after", kNoLinks,
                               "kill-after", kAdif}),
    [](const testing::TestParamInfo<TCrashCase>& info) {
      return std::string(info.param.Name);
    });

// The conversion after a crash is killed too, at each step that renames or
// removes a file; the one after that still finds one set.
class CrashDuringRecovery : public testing::TestWithParam<TCrashCase> {};

TEST_P(CrashDuringRecovery, TheNextRunStillFindsOneSet) {
  const TCrashCase& c = GetParam();
  const TConversionFolder folder;
  const TFaultLog log;
  Sweep(std::string("crash_twice_") + c.Name, kMostCalls, [&](int first) {
    TSweepStep step;
    const std::string firstSpec =
        "names:" + std::to_string(first) + ":" + c.Moment;
    for (int second = 1; second <= kMostCalls; ++second) {
      folder.Reset();
      TSweepStep inner;
      inner.Context =
          "to reproduce: " + Reproducer(Plan({c.Base, firstSpec})) + "\n  ";
      if (!KillAt(folder, log, c.Base, firstSpec, inner)) {
        CheckSucceeded(folder, Convert(folder, c.Base), step.Problems);
        break;
      }
      step.Fired = true;
      const std::string secondSpec =
          "names:" + std::to_string(second) + ":" + c.Moment;
      inner.Context +=
          "then: " + ReproducerThen(Plan({c.Base, secondSpec})) + "\n  ";
      const bool killed = KillAt(folder, log, c.Base, secondSpec, inner);
      CheckFailingRun(folder, c.Base, inner);
      inner.Context += "then: " + ReproducerThen(c.Base);
      CheckCleanRun(folder, inner.Problems, c.Base);
      if (!inner.Problems.Empty() && step.Problems.Empty()) {
        step.Context = inner.Context;
        for (const std::string& p : inner.Problems.List()) step.Problems.Add(p);
      }
      if (!killed) break;
    }
    return step;
  });
}

INSTANTIATE_TEST_SUITE_P(
    Kill, CrashDuringRecovery,
    testing::Values(TCrashCase{"before", "", "kill"},
                    TCrashCase{"nolinks_before", kNoLinks, "kill"}),
    [](const testing::TestParamInfo<TCrashCase>& info) {
      return std::string(info.param.Name);
    });

}  // namespace

// Every name a conversion takes is one its repair takes: on POSIX systems a
// backslash or a colon is a byte of a name like any other. A run killed
// while it places its outputs leaves its files; the next one repairs them
// and says nothing of them.
TEST(CrashWithAnOddName, TheNextRunRepairsIt) {
  for (const char* name : {"a\\b.txt", "c:log.txt"}) {
    SCOPED_TRACE(name);
    const TConversionFolder folder(SmallExport(), name);
    const TChildResult killed = Convert(folder, "rename:1:kill");
    EXPECT_TRUE(killed.KilledBy(SIGKILL)) << killed.How();
    EXPECT_FALSE(folder.Leftovers().empty());

    const TChildResult run = Convert(folder);

    EXPECT_TRUE(run.Exited(0)) << run.How() << "\n" << run.Err;
    EXPECT_EQ(run.Err, "");
    EXPECT_EQ(folder.Leftovers(), std::vector<std::string>{});
    const TConversionFolder fresh(SmallExport(), name);
    ASSERT_TRUE(Convert(fresh).Exited(0));
    EXPECT_EQ(folder.Outputs(), fresh.Outputs());
    EXPECT_NE(folder.Outputs(), folder.Earlier());
  }
}

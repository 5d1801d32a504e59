// Two conversions at once in one folder, of two exports whose outputs have
// the same names (eksport.txt and eksport.log both give eksport.adi and
// qsl_manager.txt): each succeeds or fails cleanly, and the outputs end as
// the pair of one export, never the ADIF file of one and the list of the
// other.

#include <gtest/gtest.h>
#include <time.h>

#include <iostream>
#include <memory>
#include <ostream>
#include <string>

#include "tests/faults/child.h"
#include "tests/faults/conversion.h"
#include "tests/faults/outcome.h"

namespace {

constexpr int kRounds = 6;     // rounds with neither run slowed
constexpr int kSlowCalls = 6;  // the other run starts at each of these calls

struct TConcurrentCase {
  const char* Name;
  const char* Base;  // a plan in force in both runs (the file system)
};

void PrintTo(const TConcurrentCase& c, std::ostream* os) { *os << c.Name; }

// Whose each output is: "earlier", "eksport.txt's", "eksport.log's".
std::string Whose(const TOutputs& outputs, const TConversion* const fresh[2]) {
  auto one = [&](const std::string& bytes, std::string TOutputs::*member) {
    if (bytes == kEarlierOutputs.*member) return std::string("earlier");
    if (bytes == fresh[0]->Outputs.*member) return std::string("eksport.txt's");
    if (bytes == fresh[1]->Outputs.*member) return std::string("eksport.log's");
    return std::string("neither's");
  };
  return "ADIF file " + one(outputs.Adif, &TOutputs::Adif) + ", list " +
         one(outputs.List, &TOutputs::List);
}

class ConcurrentRuns : public testing::TestWithParam<TConcurrentCase> {};

// Slows every rename and removal of a run.
constexpr char kSlow[] = "names:1+:delay";

// Waits until the fault log shows that many calls delayed, or a second
// has passed (the run made fewer).
void AwaitDelayedCalls(const TFaultLog& log, std::size_t calls) {
  for (int i = 0; i < 1000 && log.Fired(kSlow).size() < calls; ++i) {
    const timespec pause{0, 1000000};
    ::nanosleep(&pause, nullptr);
  }
}

TEST_P(ConcurrentRuns, EndWithThePairOfOneExport) {
  const std::string base = GetParam().Base;
  const std::string exports[2] = {GeneratedExport(3000), GeneratedExport(2000)};
  const std::string names[2] = {"eksport.txt", "eksport.log"};
  const TConversion* const fresh[2] = {&CleanConversion(exports[0], names[0]),
                                       &CleanConversion(exports[1], names[1])};
  const TConversionFolder folder(exports[0], names[0]);
  const TFaultLog logs[2];
  int bothSucceeded = 0;
  int rounds = 0;

  // Rounds without delays; then one run slowed at every rename and removal
  // while the other starts as the slow one reaches its kth such call, so
  // that the other's steps fall between the slow one's.
  struct TRound {
    int Slow;   // the run slowed (0 or 1), or -1
    int Calls;  // the other starts after the slow one's kth call
  };
  std::vector<TRound> plan(kRounds, TRound{-1, 0});
  for (int calls = 0; calls <= kSlowCalls; ++calls) {
    plan.push_back({0, calls});
    plan.push_back({1, calls});
  }

  for (const TRound& round : plan) {
    SCOPED_TRACE("round " + std::to_string(rounds) + ": " +
                 (round.Slow < 0 ? std::string("no run slowed")
                                 : names[round.Slow] +
                                       " slowed, the other "
                                       "started at its call " +
                                       std::to_string(round.Calls)));
    ++rounds;
    folder.Reset();
    WriteFile(folder.Path() / names[1], exports[1]);

    std::unique_ptr<TChild> runs[2];
    const int first = round.Slow < 0 ? 0 : round.Slow;
    for (const int i : {first, 1 - first}) {
      if (i != first && round.Calls > 0) {
        AwaitDelayedCalls(logs[first], static_cast<std::size_t>(round.Calls));
      }
      logs[i].Clear();
      const std::string slow = i == round.Slow ? kSlow : "";
      runs[i] = std::make_unique<TChild>(
          Cli(), std::vector<std::string>{names[i]},
          ConversionOptions(folder, Plan({base, slow}), &logs[i]));
    }
    bool succeeded[2];
    for (int i = 0; i < 2; ++i) {
      const TChildResult result = runs[i]->Wait();
      succeeded[i] = result.Exited(0);
      if (succeeded[i]) {
        EXPECT_EQ(result.Out, fresh[i]->Summary) << names[i];
        EXPECT_EQ(result.Err, fresh[i]->Warnings) << names[i];
      } else {
        EXPECT_TRUE(result.Exited(1)) << names[i] << ": " << result.How();
        EXPECT_EQ(result.Out, "") << names[i];
        EXPECT_TRUE(result.Err.ends_with(".\n"))
            << names[i] << ": " << result.Err;
      }
    }
    bothSucceeded += succeeded[0] && succeeded[1];

    const TOutputs outputs = folder.Outputs();
    if (succeeded[0] && succeeded[1]) {
      EXPECT_TRUE(outputs == fresh[0]->Outputs || outputs == fresh[1]->Outputs)
          << Whose(outputs, fresh);
    } else if (succeeded[0] || succeeded[1]) {
      EXPECT_TRUE(outputs == fresh[succeeded[0] ? 0 : 1]->Outputs)
          << Whose(outputs, fresh);
    } else {
      EXPECT_TRUE(outputs == kEarlierOutputs) << Whose(outputs, fresh);
    }
    EXPECT_EQ(folder.Leftovers(), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(folder.Path() / names[0]), exports[0]);
    EXPECT_EQ(ReadFile(folder.Path() / names[1]), exports[1]);
    if (HasFailure()) break;  // one round's report is enough
  }
  std::cout << "[ concurrent ] both runs succeeded in " << bothSucceeded
            << " of " << rounds << " rounds\n";
}

// Many pairs of the user's runs at once in one folder: whichever takes the
// lock, the other waits for it or finds it gone, and never takes it for a
// file of another's (a file being removed, looked at by its name, once
// seemed to have another link).
TEST(SameUsersRuns, NeverTakeTheirOwnLockForAnothers) {
  constexpr int kPairs = 100;
  const TConversionFolder folder;
  for (int pair = 0; pair < kPairs; ++pair) {
    std::unique_ptr<TChild> runs[2];
    for (auto& run : runs) {
      run = std::make_unique<TChild>(Cli(), ConversionArgs(folder),
                                     ConversionOptions(folder));
    }
    for (auto& run : runs) {
      const TChildResult result = run->Wait();
      EXPECT_TRUE(result.Exited(0)) << result.How() << "\n" << result.Err;
      EXPECT_EQ(result.Err.find("Pominięto"), std::string::npos)
          << "pair " << pair << ": " << result.Err;
    }
    if (HasFailure()) break;
  }
  EXPECT_EQ(folder.Leftovers(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    TwoAtOnce, ConcurrentRuns,
    testing::Values(TConcurrentCase{"here", ""},
                    TConcurrentCase{"nolinks", kNoLinks}),
    [](const testing::TestParamInfo<TConcurrentCase>& info) {
      return std::string(info.param.Name);
    });

}  // namespace

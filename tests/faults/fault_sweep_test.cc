// Every call of each kind fails in turn, once: pelkonv-cli converting the
// sample export, with earlier outputs beside it, either succeeds or fails
// cleanly, and a later clean run always succeeds and leaves nothing behind;
// for the DX4WIN target's two outputs and the standard target's three.

#include <gtest/gtest.h>

#include <cerrno>
#include <ostream>
#include <string>

#include "tests/faults/conversion.h"
#include "tests/faults/outcome.h"
#include "tests/faults/sweep.h"

namespace {

enum TExpectation {
  kSucceeds,  // the program retries or works around it: the run succeeds
  kCopes,     // the run succeeds, or fails cleanly with the error's message
  kFails,     // the run fails cleanly with the error's message
};

struct TSweepCase {
  const char* Name;
  const char* Base;    // a plan in force for the whole run
  const char* Family;  // the calls failed in turn
  const char* Action;
  int Error;  // the error reported when the run fails
  TExpectation Expect;
  const char* Target = kDx4win;
};

void PrintTo(const TSweepCase& c, std::ostream* os) { *os << c.Name; }

// What a failure may print: the error's message; a failure to open or to
// find the export itself is told in the converter's own words.
std::vector<std::string> Messages(const TSweepCase& c) {
  std::vector<std::string> messages{ErrorMessage(c.Error)};
  const std::string family = c.Family;
  if (family == "open") messages.push_back("Cannot open file eksport.txt.\n");
  if (family == "stat") {
    messages.push_back("Plik \"eksport.txt\" nie został znaleziony!\n");
  }
  return messages;
}

// Far more calls than a conversion of the sample export makes.
constexpr int kMostCalls = 2000;

class FaultSweep : public testing::TestWithParam<TSweepCase> {};

TEST_P(FaultSweep, EachCallFailingOnceLeavesOneSetAndNothingBehind) {
  const TSweepCase& c = GetParam();
  const TConversionFolder folder(SmallExport(), "eksport.txt", c.Target);
  const TFaultLog log;
  const std::string family = c.Family;
  // A removal that fails, or the look (stat) or lock (flock) that makes
  // sure a file is the run's own before it goes, leaves the run's files
  // with its journal to the next run.
  const bool removal =
      family == "unlink" || family == "stat" || family == "flock";

  Sweep(c.Name, kMostCalls, [&](int n) {
    TSweepStep step;
    const std::string spec = family + ":" + std::to_string(n) + ":" + c.Action;
    const TChildResult run = ConvertAtStep(folder, log, c.Base, spec, step);

    if (!step.Fired || c.Expect == kSucceeds) {
      CheckSucceeded(folder, run, step.Problems);
    } else if (c.Expect == kCopes) {
      CheckSucceededOrFailed(folder, run, Messages(c), step.Problems);
    } else {
      CheckFailed(folder, run, Messages(c), step.Problems);
    }
    CheckLeftovers(folder, removal && step.Fired, step.Problems);
    CheckCleanRun(folder, step.Problems, c.Base);
    return step;
  });
}

INSTANTIATE_TEST_SUITE_P(
    EveryCall, FaultSweep,
    testing::Values(
        TSweepCase{"open_EACCES", "", "open", "EACCES", EACCES, kCopes},
        TSweepCase{"open_EIO", "", "open", "EIO", EIO, kCopes},
        TSweepCase{"open_ENOSPC", "", "open", "ENOSPC", ENOSPC, kCopes},
        TSweepCase{"open_EMFILE", "", "open", "EMFILE", EMFILE, kCopes},
        TSweepCase{"open_EINTR", "", "open", "EINTR", EINTR, kSucceeds},
        TSweepCase{"read_EIO", "", "read", "EIO", EIO, kCopes},
        TSweepCase{"read_EINTR", "", "read", "EINTR", EINTR, kSucceeds},
        TSweepCase{"read_short", "", "read", "short", 0, kSucceeds},
        TSweepCase{"write_EIO", "", "write", "EIO", EIO, kCopes},
        TSweepCase{"write_ENOSPC", "", "write", "ENOSPC", ENOSPC, kCopes},
        TSweepCase{"write_EFBIG", "", "write", "EFBIG", EFBIG, kCopes},
        TSweepCase{"write_EINTR", "", "write", "EINTR", EINTR, kSucceeds},
        TSweepCase{"write_short", "", "write", "short", 0, kSucceeds},
        TSweepCase{"fsync_EIO", "", "fsync", "EIO", EIO, kCopes},
        TSweepCase{"fsync_ENOSPC", "", "fsync", "ENOSPC", ENOSPC, kCopes},
        TSweepCase{"fsync_EINTR", "", "fsync", "EINTR", EINTR, kSucceeds},
        TSweepCase{"close_EIO", "", "close", "EIO", EIO, kCopes},
        // Linux has closed the descriptor when close reports EINTR.
        TSweepCase{"close_EINTR", "", "close", "EINTR", EINTR, kSucceeds},
        TSweepCase{"rename_EIO", "", "rename", "EIO", EIO, kCopes},
        TSweepCase{"rename_EACCES", "", "rename", "EACCES", EACCES, kCopes},
        TSweepCase{"rename_EINTR", "", "rename", "EINTR", EINTR, kSucceeds},
        TSweepCase{"link_EIO", "", "link", "EIO", EIO, kCopes},
        TSweepCase{"link_EPERM", "", "link", "EPERM", EPERM, kCopes},
        TSweepCase{"link_EINTR", "", "link", "EINTR", EINTR, kSucceeds},
        TSweepCase{"unlink_EIO", "", "unlink", "EIO", EIO, kCopes},
        TSweepCase{"unlink_EACCES", "", "unlink", "EACCES", EACCES, kCopes},
        TSweepCase{"unlink_EINTR", "", "unlink", "EINTR", EINTR, kCopes},
        TSweepCase{"stat_EIO", "", "stat", "EIO", EIO, kCopes},
        TSweepCase{"stat_EACCES", "", "stat", "EACCES", EACCES, kCopes},
        TSweepCase{"flock_ENOLCK", "", "flock", "ENOLCK", ENOLCK, kCopes},
        TSweepCase{"flock_EWOULDBLOCK", "", "flock", "EWOULDBLOCK", EWOULDBLOCK,
                   kCopes},
        TSweepCase{"flock_EINTR", "", "flock", "EINTR", EINTR, kCopes},
        TSweepCase{"opendir_EIO", "", "opendir", "EIO", EIO, kCopes},
        TSweepCase{"opendir_EMFILE", "", "opendir", "EMFILE", EMFILE, kCopes},
        TSweepCase{"readdir_EIO", "", "readdir", "EIO", EIO, kCopes},
        // A writer thread that cannot start fails the conversion.
        TSweepCase{"pthread_create_EAGAIN", "", "pthread_create", "EAGAIN",
                   EAGAIN, kFails},
        TSweepCase{"malloc_ENOMEM", "", "malloc", "ENOMEM", ENOMEM, kCopes},
        // Where names cannot be hard-linked (exFAT, FAT), an earlier output
        // steps aside under a backup name first.
        TSweepCase{"nolinks_rename_EIO", kNoLinks, "rename", "EIO", EIO,
                   kCopes},
        TSweepCase{"nolinks_rename_EACCES", kNoLinks, "rename", "EACCES",
                   EACCES, kCopes},
        TSweepCase{"nolinks_rename_EINTR", kNoLinks, "rename", "EINTR",
                   EINTR, kSucceeds},
        TSweepCase{"nolinks_unlink_EIO", kNoLinks, "unlink", "EIO", EIO,
                   kCopes},
        TSweepCase{"nolinks_stat_EIO", kNoLinks, "stat", "EIO", EIO,
                   kCopes},
        TSweepCase{"nolinks_fsync_EIO", kNoLinks, "fsync", "EIO", EIO,
                   kCopes},
        // The standard target's three outputs: written, flushed and placed
        // all or none, with and without links.
        TSweepCase{"adif_write_ENOSPC", "", "write", "ENOSPC", ENOSPC, kCopes,
                   kAdif},
        TSweepCase{"adif_fsync_EIO", "", "fsync", "EIO", EIO, kCopes, kAdif},
        TSweepCase{"adif_rename_EIO", "", "rename", "EIO", EIO, kCopes,
                   kAdif},
        TSweepCase{"adif_link_EIO", "", "link", "EIO", EIO, kCopes, kAdif},
        TSweepCase{"adif_unlink_EIO", "", "unlink", "EIO", EIO, kCopes,
                   kAdif},
        TSweepCase{"adif_nolinks_rename_EIO", kNoLinks, "rename", "EIO",
                   EIO, kCopes, kAdif}),
    [](const testing::TestParamInfo<TSweepCase>& info) {
      return std::string(info.param.Name);
    });

}  // namespace

#include "conversion/durable/run_repair.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "conversion/durable/run_journal.h"
#include "conversion/durable/run_names.h"
#include "tests/support/temp_folder.h"

namespace pelkonv {

namespace {

// A run over a.adi and b.txt that ended at some step: its files in the
// folder, as a killed process leaves them.
struct TEndedRun {
  const char* Name;
  const char* Journal;  // the journal's text
  // Files by name: "a.adi", "b.txt", "tmp0", "tmp1", "old0", "old1"
  // (the run's temporaries and backups), each with its content.
  std::vector<std::pair<std::string, std::string>> Files;
  const char* A;  // a.adi afterwards, or nullptr for none
  const char* B;  // b.txt afterwards
};

constexpr char kWriting[] = "Pelkonv journal 1\n5 a.adi\n5 b.txt\n";
constexpr char kReplacing[] = "Pelkonv journal 1\n5 a.adi\n5 b.txt\nreplacing\n";

const TEndedRun kEndedRuns[] = {
    {"WhileWriting", kWriting,
     {{"a.adi", "old a"}, {"b.txt", "old b"}, {"tmp0", "new a"}},
     "old a", "old b"},
    {"JournalCutShort", "Pelkonv jour",
     {{"a.adi", "old a"}, {"b.txt", "old b"}, {"tmp0", "new a"}},
     "old a", "old b"},
    {"BeforeThePlacing", kReplacing,
     {{"a.adi", "old a"}, {"b.txt", "old b"}, {"tmp0", "new a"},
      {"tmp1", "new b"}},
     "old a", "old b"},
    {"LinkedNotRenamed", kReplacing,
     {{"a.adi", "old a"}, {"old0", "old a"}, {"b.txt", "old b"},
      {"tmp0", "new a"}, {"tmp1", "new b"}},
     "old a", "old b"},
    {"MovedAsideNotRenamed", kReplacing,
     {{"old0", "old a"}, {"b.txt", "old b"}, {"tmp0", "new a"},
      {"tmp1", "new b"}},
     "old a", "old b"},
    {"FirstPlaced", kReplacing,
     {{"a.adi", "new a"}, {"old0", "old a"}, {"b.txt", "old b"},
      {"tmp1", "new b"}},
     "old a", "old b"},
    {"FirstPlacedWithoutEarlier", kReplacing,
     {{"a.adi", "new a"}, {"b.txt", "old b"}, {"tmp1", "new b"}},
     nullptr, "old b"},
    {"PuttingBack", kReplacing,
     {{"old0", "old a"}, {"tmp0", "new a"}, {"tmp1", "new b"},
      {"b.txt", "old b"}},
     "old a", "old b"},
    {"RolledBackRemovingTemporaries",
     "Pelkonv journal 1\n5 a.adi\n5 b.txt\nreplacing\nrolled back\n",
     {{"a.adi", "old a"}, {"b.txt", "old b"}, {"tmp1", "new b"}},
     "old a", "old b"},
    {"AllPlaced", kReplacing,
     {{"a.adi", "new a"}, {"old0", "old a"}, {"b.txt", "new b"},
      {"old1", "old b"}},
     "new a", "new b"},
    {"AllPlacedPartlyCleaned", kReplacing,
     {{"a.adi", "new a"}, {"b.txt", "new b"}, {"old1", "old b"}},
     "new a", "new b"},
};

class RepairEndedRuns : public testing::TestWithParam<TEndedRun> {};

TEST_P(RepairEndedRuns, LeavesOneSetOfOutputsAndNothingElse) {
  const TEndedRun& run = GetParam();
  const TTempFolder folder;
  const TRunNames names{folder.Path(), "0123456789abcdef"};
  WriteFile(names.Journal(), run.Journal);
  for (const auto& [name, content] : run.Files) {
    const std::filesystem::path path =
        name == "tmp0"   ? names.Temporary(0)
        : name == "tmp1" ? names.Temporary(1)
        : name == "old0" ? names.Backup(0)
        : name == "old1" ? names.Backup(1)
                         : folder / name;
    WriteFile(path, content);
  }
  WriteFile(folder / ".pelkonv-0123456789abcdef.txt", "not the run's");

  pelkonv::RepairEndedRuns(folder.Path());

  std::string expected = ".pelkonv-0123456789abcdef.txt";
  if (run.A != nullptr) expected += " a.adi";
  expected += " b.txt";
  EXPECT_EQ(folder.Listing(), expected);
  if (run.A != nullptr) {
    EXPECT_EQ(ReadFile(folder / "a.adi"), run.A);
  }
  EXPECT_EQ(ReadFile(folder / "b.txt"), run.B);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RepairEndedRuns, testing::ValuesIn(kEndedRuns),
    [](const testing::TestParamInfo<TEndedRun>& info) {
      return std::string(info.param.Name);
    });

// A live run holds its journal: its files are not touched.
TEST(RepairEndedRunsOfLiveRun, LeavesItAlone) {
  const TTempFolder folder;
  WriteFile(folder / "a.adi", "old a");
  const TRunJournal journal(folder.Path(), {folder / "a.adi"});
  WriteFile(journal.Names().Temporary(0), "new a");
  const std::string before = folder.Listing();

  pelkonv::RepairEndedRuns(folder.Path());

  EXPECT_EQ(folder.Listing(), before);
  EXPECT_EQ(ReadFile(journal.Names().Temporary(0)), "new a");
  std::filesystem::remove(journal.Names().Temporary(0));
}

}  // namespace

}  // namespace pelkonv

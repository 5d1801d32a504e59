#include "conversion/durable/run_repair.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "conversion/durable/run_journal.h"
#include "conversion/durable/run_names.h"
#include "tests/support/journal_text.h"
#include "tests/support/temp_folder.h"

namespace pelkonv {

namespace {

// A run of the export a.txt over a.adi and the list that ended at some
// step: its files in the folder, as a killed process leaves them.
struct TEndedRun {
  const char* Name;
  const char* Journal;  // the journal's text
  // Files by name: "a.adi", "list", "tmp0", "tmp1", "old0", "old1"
  // (the run's temporaries and backups), each with its content.
  std::vector<std::pair<std::string, std::string>> Files;
  const char* A;     // a.adi afterwards, or nullptr for none
  const char* List;  // qsl_manager.txt afterwards
};

#define NAMES \
  "Pelkonv journal 4\nkeys\n5 a.txt\n5 a.adi\n15 qsl_manager.txt\n"
constexpr char kWriting[] = NAMES;
constexpr char kReplacing[] = NAMES "replacing\n";

const TEndedRun kEndedRuns[] = {
    {"WhileWriting", kWriting,
     {{"a.adi", "old a"}, {"list", "old b"}, {"tmp0", "new a"}},
     "old a", "old b"},
    {"JournalCutShort", "Pelkonv jour",
     {{"a.adi", "old a"}, {"list", "old b"}, {"tmp0", "new a"}},
     "old a", "old b"},
    {"IdentityCutShort", "Pelkonv journal 4\nkey",
     {{"a.adi", "old a"}, {"list", "old b"}, {"tmp0", "new a"}},
     "old a", "old b"},
    {"MarkerCutShort", NAMES "repl",
     {{"a.adi", "old a"}, {"list", "old b"}, {"tmp0", "new a"},
      {"tmp1", "new b"}},
     "old a", "old b"},
    {"BeforeThePlacing", kReplacing,
     {{"a.adi", "old a"}, {"list", "old b"}, {"tmp0", "new a"},
      {"tmp1", "new b"}},
     "old a", "old b"},
    {"LinkedNotRenamed", kReplacing,
     {{"a.adi", "old a"}, {"old0", "old a"}, {"list", "old b"},
      {"tmp0", "new a"}, {"tmp1", "new b"}},
     "old a", "old b"},
    {"MovedAsideNotRenamed", kReplacing,
     {{"old0", "old a"}, {"list", "old b"}, {"tmp0", "new a"},
      {"tmp1", "new b"}},
     "old a", "old b"},
    {"FirstPlaced", kReplacing,
     {{"a.adi", "new a"}, {"old0", "old a"}, {"list", "old b"},
      {"tmp1", "new b"}},
     "old a", "old b"},
    {"FirstPlacedWithoutEarlier", kReplacing,
     {{"a.adi", "new a"}, {"list", "old b"}, {"tmp1", "new b"}},
     nullptr, "old b"},
    {"PuttingBack", kReplacing,
     {{"old0", "old a"}, {"tmp0", "new a"}, {"tmp1", "new b"},
      {"list", "old b"}},
     "old a", "old b"},
    {"RolledBackRemovingTemporaries", NAMES "replacing\nrolled back\n",
     {{"a.adi", "old a"}, {"list", "old b"}, {"tmp1", "new b"}},
     "old a", "old b"},
    {"RollBackNoteCutShort", NAMES "replacing\nrolled b",
     {{"a.adi", "old a"}, {"list", "old b"}, {"tmp0", "new a"},
      {"tmp1", "new b"}},
     "old a", "old b"},
    {"AllPlaced", kReplacing,
     {{"a.adi", "new a"}, {"old0", "old a"}, {"list", "new b"},
      {"old1", "old b"}},
     "new a", "new b"},
    {"AllPlacedPartlyCleaned", kReplacing,
     {{"a.adi", "new a"}, {"list", "new b"}, {"old1", "old b"}},
     "new a", "new b"},
};

constexpr char kId[] = "0123456789abcdef";

// The names of the run of kId, whose journal names no other id.
TRunNames RunNames() { return {kId, {}}; }

// The path of a run file named as in TEndedRun.
std::filesystem::path RunFile(const TTempFolder& folder,
                              const std::string& name) {
  const TRunNames names = RunNames();
  return name == "tmp0"   ? folder / names.Temporary(0)
         : name == "tmp1" ? folder / names.Temporary(1)
         : name == "old0" ? folder / names.Backup(0)
         : name == "old1" ? folder / names.Backup(1)
         : name == "list" ? folder / "qsl_manager.txt"
                          : folder / name;
}

// A journal as this program writes it, owner-only, with its record.
void WriteJournal(const TTempFolder& folder, const std::string& text) {
  const std::filesystem::path path = folder / RunNames().Journal();
  WriteOwnJournal(path, text);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::owner_write);
}

// Repairs the folder; gives what was reported as ignored.
std::vector<TIgnored> RepairTold(const TTempFolder& folder) {
  std::vector<TIgnored> ignored;
  UseTestStateHome();
  const TFolder open(folder.Path());
  RepairEndedRuns(
      open, [&](const TIgnored& file) { ignored.push_back(file); }, true);
  return ignored;
}

// The same, giving the names of the files reported.
std::vector<std::string> Repair(const TTempFolder& folder) {
  std::vector<std::string> names;
  for (const TIgnored& file : RepairTold(folder)) {
    names.push_back(file.Path.filename().string());
  }
  return names;
}

class RepairEndedRuns : public testing::TestWithParam<TEndedRun> {};

TEST_P(RepairEndedRuns, LeavesOneSetOfOutputsAndNothingElse) {
  const TEndedRun& run = GetParam();
  const TTempFolder folder;
  WriteJournal(folder, run.Journal);
  for (const auto& [name, content] : run.Files) {
    WriteFile(RunFile(folder, name), content);
  }
  WriteFile(folder / ".pelkonv-0123456789abcdef.txt", "not the run's");

  EXPECT_TRUE(Repair(folder).empty());

  std::string expected = ".pelkonv-0123456789abcdef.txt";
  if (run.A != nullptr) expected += " a.adi";
  expected += " qsl_manager.txt";
  EXPECT_EQ(folder.Listing(), expected);
  if (run.A != nullptr) {
    EXPECT_EQ(ReadFile(folder / "a.adi"), run.A);
  }
  EXPECT_EQ(ReadFile(folder / "qsl_manager.txt"), run.List);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RepairEndedRuns, testing::ValuesIn(kEndedRuns),
    [](const testing::TestParamInfo<TEndedRun>& info) {
      return std::string(info.param.Name);
    });

// A journal that this program would not have written, or that names files
// other than the export's outputs, is left as it is with everything it
// names, and reported: the first placed output of kReplacing would
// otherwise go back and its "backup" take its place.
struct TPlantedJournal {
  const char* Name;
  std::string Journal;
  bool OwnerOnly = true;
};

std::string Journal(const std::vector<std::string>& names) {
  return JournalText(names);
}

const TPlantedJournal kPlantedJournals[] = {
    {"ReadableByOthers", kReplacing, false},
    {"FileOutsideTheFolder", Journal({"a.txt", "../a.adi", "qsl_manager.txt"})},
    {"AbsolutePath", Journal({"a.txt", "/tmp/a.adi", "qsl_manager.txt"})},
    {"TheExportItself", Journal({"a.adi", "a.adi", "qsl_manager.txt"})},
    {"TheExportInOtherCase", Journal({"A.ADI", "a.adi", "qsl_manager.txt"})},
    {"NotAnOutputOfTheExport", Journal({"b.txt", "a.adi", "qsl_manager.txt"})},
    {"ExportInAnotherFolder",
     Journal({"x/a.txt", "a.adi", "qsl_manager.txt"})},
    {"TargetTwice", Journal({"a.txt", "a.adi", "a.adi"})},
    {"EmptyName", Journal({"a.txt", "", "qsl_manager.txt"})},
    {"NulInName", Journal({"a.txt", std::string("a.adi\0x", 7)})},
    {"FormerVersion", "Pelkonv journal 1\n5 a.adi\n15 qsl_manager.txt\n"
                      "replacing\n"},
    // Journals of earlier formats prove nothing of where they come from,
    // even with a record of their id.
    {"VersionWithoutItsFile",
     "Pelkonv journal 2\n5 a.txt\n5 a.adi\n15 qsl_manager.txt\n"
     "replacing\n"},
    {"VersionWithItsFileNumber",
     "Pelkonv journal 3\nfile 1\n5 a.txt\n5 a.adi\n15 qsl_manager.txt\n"
     "replacing\n"},
    {"KeyNoKey",
     "Pelkonv journal 4\nkeys x#\n5 a.txt\n5 a.adi\n15 qsl_manager.txt\n"
     "replacing\n"},
    {"TextAfterTheMarkers", std::string(kReplacing) + "rolled back\nmore\n"},
    // A journal is written whole before anything else of its run: one cut
    // short in its names is no journal of this program's.
    {"NamesCutShort", "Pelkonv journal 4\nkeys\n5 a.txt\n5 a.a"},
    {"NamesNotMatchingWhileWriting",
     "Pelkonv journal 4\nkeys\n5 a.txt\n5 b.adi\n15 qsl_manager.txt\n"},
};

class PlantedJournal : public testing::TestWithParam<TPlantedJournal> {};

TEST_P(PlantedJournal, IsLeftAsItIsAndReported) {
  const TPlantedJournal& planted = GetParam();
  const TTempFolder folder;
  const std::string journal =
      WriteOwnJournal(folder / RunNames().Journal(), planted.Journal);
  std::filesystem::permissions(
      folder / RunNames().Journal(),
      planted.OwnerOnly ? std::filesystem::perms::owner_read |
                              std::filesystem::perms::owner_write
                        : std::filesystem::perms::owner_read |
                              std::filesystem::perms::owner_write |
                              std::filesystem::perms::group_read |
                              std::filesystem::perms::others_read);
  WriteFile(folder / "a.adi", "new a");
  WriteFile(RunFile(folder, "old0"), "planted");
  WriteFile(RunFile(folder, "tmp1"), "planted");
  const std::string before = folder.Listing();

  EXPECT_EQ(Repair(folder),
            std::vector<std::string>{RunNames().Journal()});

  EXPECT_EQ(folder.Listing(), before);
  EXPECT_EQ(ReadFile(folder / "a.adi"), "new a");
  EXPECT_EQ(ReadFile(folder / RunNames().Journal()), journal);
}

INSTANTIATE_TEST_SUITE_P(
    Names, PlantedJournal, testing::ValuesIn(kPlantedJournals),
    [](const testing::TestParamInfo<TPlantedJournal>& info) {
      return std::string(info.param.Name);
    });

// What is not a regular file at a run's hidden names is never opened,
// moved or removed: a FIFO or a folder as the journal, links as its backup
// and temporary. The repair ends at once and reports them.
TEST(RepairEndedRunsOfPlantedFiles, LeavesWhatIsNoFileAlone) {
  const TRunNames names = RunNames();
  {
    SCOPED_TRACE("a FIFO as the journal");
    const TTempFolder folder;
    ASSERT_EQ(::mkfifo((folder / names.Journal()).c_str(), 0600), 0);
    EXPECT_EQ(Repair(folder), std::vector<std::string>{names.Journal()});
    EXPECT_TRUE(std::filesystem::is_fifo(folder / names.Journal()));
  }
  {
    SCOPED_TRACE("a folder as the journal");
    const TTempFolder folder;
    std::filesystem::create_directory(folder / names.Journal());
    EXPECT_EQ(Repair(folder), std::vector<std::string>{names.Journal()});
    EXPECT_TRUE(std::filesystem::is_directory(folder / names.Journal()));
  }
  {
    SCOPED_TRACE("a link as the journal");
    const TTempFolder folder;
    WriteJournal(folder, kReplacing);
    std::filesystem::rename(folder / names.Journal(), folder / "elsewhere");
    std::filesystem::create_symlink("elsewhere", folder / names.Journal());
    EXPECT_EQ(Repair(folder), std::vector<std::string>{names.Journal()});
    EXPECT_TRUE(std::filesystem::is_symlink(folder / names.Journal()));
  }
  {
    // A link and a folder at the run's temporaries' names count as no
    // files of the run's: they are neither followed nor removed.
    SCOPED_TRACE("a link and a folder as temporaries");
    const TTempFolder folder;
    WriteJournal(folder, kReplacing);
    WriteFile(folder / "a.adi", "new a");
    WriteFile(folder / "important.txt", "victim");
    std::filesystem::create_directory(folder / names.Temporary(1));
    std::filesystem::create_symlink("important.txt",
                                    folder / names.Temporary(0));
    const std::vector<std::string> ignored = Repair(folder);
    EXPECT_EQ(ignored, (std::vector<std::string>{names.Temporary(0),
                                                 names.Temporary(1)}));
    EXPECT_EQ(ReadFile(folder / "a.adi"), "new a");
    EXPECT_EQ(ReadFile(folder / "important.txt"), "victim");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / names.Temporary(0)));
  }
  {
    // What stands at a temporary's name says neither that its output was
    // placed nor that it was not: the repair stops there, before a placed
    // output goes back over it or a backup goes as if all were placed.
    struct TStep {
      const char* Name;
      std::vector<std::pair<std::string, std::string>> Files;
    };
    const TStep steps[] = {
        {"the first output not placed",
         {{"tmp0", "new a"}, {"list", "new b"}, {"old1", "old b"}}},
        {"the first output placed",
         {{"a.adi", "new a"}, {"old0", "old a"}, {"list", "old b"}}},
    };
    for (const TStep& step : steps) {
      SCOPED_TRACE(std::string("a link as the second temporary, ") +
                   step.Name);
      const TTempFolder folder;
      WriteJournal(folder, kReplacing);
      for (const auto& [name, content] : step.Files) {
        WriteFile(RunFile(folder, name), content);
      }
      WriteFile(folder / "important.txt", "victim");
      std::filesystem::create_symlink("important.txt",
                                      folder / names.Temporary(1));
      const std::string before = folder.Listing();
      EXPECT_EQ(Repair(folder), std::vector<std::string>{names.Temporary(1)});
      EXPECT_EQ(folder.Listing(), before);
      for (const auto& [name, content] : step.Files) {
        EXPECT_EQ(ReadFile(RunFile(folder, name)), content) << name;
      }
      EXPECT_TRUE(std::filesystem::is_symlink(folder / names.Temporary(1)));
      EXPECT_EQ(ReadFile(folder / "important.txt"), "victim");
    }
  }
}

// A file with a second name may be anyone's link to a file of the user's:
// no such journal is read, no such temporary removed. Only a backup that
// is the target's second name, as between the two steps of placing, goes.
TEST(RepairEndedRunsOfLinkedFiles, TrustsNoFileWithAnotherName) {
  const TRunNames names = RunNames();
  {
    SCOPED_TRACE("a journal with another name");
    const TTempFolder folder;
    WriteJournal(folder, kReplacing);
    std::filesystem::create_hard_link(folder / names.Journal(),
                                      folder / "w2");
    WriteFile(folder / "a.adi", "new a");
    WriteFile(RunFile(folder, "tmp1"), "new b");
    const std::string before = folder.Listing();
    EXPECT_EQ(Repair(folder), std::vector<std::string>{names.Journal()});
    EXPECT_EQ(folder.Listing(), before);
    EXPECT_EQ(ReadFile(folder / "a.adi"), "new a");
  }
  {
    SCOPED_TRACE("a temporary with another name");
    const TTempFolder folder;
    WriteJournal(folder, kReplacing);
    WriteFile(folder / "a.adi", "new a");
    WriteFile(folder / "w1", "victim");
    std::filesystem::create_hard_link(folder / "w1", RunFile(folder, "tmp1"));
    EXPECT_EQ(Repair(folder), std::vector<std::string>{names.Temporary(1)});
    EXPECT_EQ(ReadFile(folder / "a.adi"), "new a");
    EXPECT_EQ(ReadFile(RunFile(folder, "tmp1")), "victim");
    EXPECT_EQ(ReadFile(folder / "w1"), "victim");
  }
  {
    SCOPED_TRACE("the backup as the target's second name");
    const TTempFolder folder;
    WriteJournal(folder, kReplacing);
    WriteFile(folder / "a.adi", "old a");
    std::filesystem::create_hard_link(folder / "a.adi",
                                      RunFile(folder, "old0"));
    WriteFile(folder / "qsl_manager.txt", "old b");
    WriteFile(RunFile(folder, "tmp0"), "new a");
    WriteFile(RunFile(folder, "tmp1"), "new b");
    EXPECT_TRUE(Repair(folder).empty());
    EXPECT_EQ(folder.Listing(), "a.adi qsl_manager.txt");
    EXPECT_EQ(ReadFile(folder / "a.adi"), "old a");
  }
}

// Only the user's runs make records: a journal of the user's, well formed
// and naming the folder's own outputs, is left as it is and reported when
// no record proves it (unpacked from an archive, its record gone, or one
// that holds another header), and so are the files it names.
TEST(RepairEndedRunsOfUnprovenJournal, LeavesItAndSaysWhatToDo) {
  const TRunNames names = RunNames();
  const struct {
    const char* Name;
    const char* Record;  // nullptr: none
  } cases[] = {
      {"no record", nullptr},
      {"a record of other names",
       "Pelkonv journal 4\nkeys\n5 a.txt\n5 a.adi\n"},
      {"a record of other keys",
       "Pelkonv journal 4\nkeys 00000000000000a0 00000000000000a1\n5 a.txt\n"
       "5 a.adi\n15 qsl_manager.txt\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TTempFolder folder;
    WriteJournal(folder, kReplacing);
    if (c.Record == nullptr) {
      RemoveRecord(folder / names.Journal());
    } else {
      WriteRecord(folder / names.Journal(), c.Record);
    }
    WriteFile(folder / "a.adi", "new a");
    WriteFile(RunFile(folder, "old0"), "planted");
    WriteFile(RunFile(folder, "tmp1"), "planted");
    const std::string before = folder.Listing();
    const std::vector<TIgnored> ignored = RepairTold(folder);
    ASSERT_EQ(ignored.size(), 1u);
    EXPECT_EQ(ignored[0].Path.filename(), names.Journal());
    EXPECT_EQ(ignored[0].Kind, igUnproven);
    EXPECT_EQ(folder.Listing(), before);
    EXPECT_EQ(ReadFile(folder / "a.adi"), "new a");
    RemoveRecord(folder / names.Journal());
  }
}

// Journals without a record are not opened: the first few are named, the
// rest counted.
TEST(RepairEndedRunsOfUnprovenJournal, ManyAreCounted) {
  const TTempFolder folder;
  for (int n = 0; n < 40; ++n) {
    char id[17];
    std::snprintf(id, sizeof id, "%016x", n);
    WriteFile(folder / TRunNames{id, {}}.Journal(), kReplacing);
  }
  const std::vector<TIgnored> ignored = RepairTold(folder);
  ASSERT_EQ(ignored.size(), 6u);
  EXPECT_EQ(ignored.back().Kind, igOthers);
  EXPECT_EQ(ignored.back().Others, 35);
  EXPECT_EQ(ignored.front().Kind, igUnproven);
}

// A live run holds its journal: its files are not touched.
TEST(RepairEndedRunsOfLiveRun, LeavesItAlone) {
  UseTestStateHome();
  const TTempFolder folder;
  WriteFile(folder / "a.adi", "old a");
  const TFolder open(folder.Path());
  const TRunJournal journal(open, "a.txt", {"a.adi"});
  WriteFile(folder / journal.Names().Temporary(0), "new a");
  const std::string before = folder.Listing();

  EXPECT_TRUE(Repair(folder).empty());

  EXPECT_EQ(folder.Listing(), before);
  EXPECT_EQ(ReadFile(folder / journal.Names().Temporary(0)), "new a");
  std::filesystem::remove(folder / journal.Names().Temporary(0));
}

}  // namespace

}  // namespace pelkonv

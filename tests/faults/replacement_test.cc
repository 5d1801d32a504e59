// Earlier outputs are replaced all or none, on this file system and on one
// that cannot hard-link names; what a run leaves and what
// it must leave alone.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <string.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "tests/faults/child.h"
#include "tests/faults/conversion.h"
#include "tests/support/journal_text.h"
#include "tests/faults/outcome.h"

namespace fs = std::filesystem;

namespace {

// This file system as it is, and standing in for exFAT and FAT.
const std::string kFileSystems[] = {"", kNoLinks};

std::string FileSystemName(const std::string& base) {
  return base.empty() ? "this file system" : "no links";
}

TEST(Replacement, ReplacesEarlierOutputs) {
  for (const std::string& base : kFileSystems) {
    SCOPED_TRACE(FileSystemName(base));
    const TConversionFolder folder;
    TProblems problems;
    CheckCleanRun(folder, problems, base);
    EXPECT_TRUE(problems.Empty()) << problems.Text();
  }
}

// No earlier output, or only one of the two: nothing to keep aside for
// the missing one.
TEST(Replacement, WritesOutputsThatWereNotThereBefore) {
  for (const std::string& base : kFileSystems) {
    for (const std::vector<std::string>& missing :
         {std::vector<std::string>{"eksport.adi", "qsl_manager.txt"},
          std::vector<std::string>{"eksport.adi"},
          std::vector<std::string>{"qsl_manager.txt"}}) {
      SCOPED_TRACE(FileSystemName(base) + ", without " +
                   testing::PrintToString(missing));
      const TConversionFolder folder;
      for (const std::string& name : missing) fs::remove(folder.Path() / name);

      const TChildResult run = Convert(folder, base);

      TProblems problems;
      CheckSucceeded(folder, run, problems);
      CheckLeftovers(folder, false, problems);
      EXPECT_TRUE(problems.Empty()) << problems.Text();
    }
  }
}

// A folder where the list goes cannot be replaced; the ADIF file, placed
// first or not, must stay the earlier one.
TEST(Replacement, FolderWhereTheListGoesLeavesTheEarlierAdif) {
  for (const std::string& base : kFileSystems) {
    SCOPED_TRACE(FileSystemName(base));
    const TConversionFolder folder;
    fs::remove(folder.Path() / "qsl_manager.txt");
    fs::create_directory(folder.Path() / "qsl_manager.txt");
    WriteFile(folder.Path() / "qsl_manager.txt" / "inside.txt", "inside\n");

    const TChildResult run = Convert(folder, base);

    EXPECT_TRUE(run.Exited(1)) << run.How();
    EXPECT_EQ(run.Out, "");
    EXPECT_TRUE(run.Err.ends_with(".\n") &&
                run.Err.find('\n') + 1 == run.Err.size())
        << run.Err;
    EXPECT_EQ(ReadFile(folder.Path() / "eksport.adi"), kEarlierOutputs.Adif);
    EXPECT_EQ(ReadFile(folder.Path() / "qsl_manager.txt" / "inside.txt"),
              "inside\n");
    EXPECT_EQ(folder.Leftovers(), std::vector<std::string>{});
  }
}

// The calls of a clean run that move a temporary file onto an output, as
// "FAMILY N" of the trace, in order.
std::vector<std::pair<std::string, std::string>> Placements(
    const fs::path& trace) {
  std::vector<std::pair<std::string, std::string>> placements;
  std::istringstream lines(ReadFile(trace));
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string family, n, function, from, arrow, to;
    words >> family >> n >> function >> from >> arrow >> to;
    if (arrow != "->" || !from.starts_with(".pelkonv-") ||
        !from.ends_with(".tmp")) {
      continue;
    }
    if (to == "eksport.adi" || to == "eksport.adx" || to == "qsl_manager.txt") {
      placements.emplace_back(family + ":" + n, to);
    }
  }
  return placements;
}

// The last output fails to take its place, the second of the DX4WIN
// target's and the third of the standard one's: those already in place are
// put back.
TEST(Replacement, IoErrorPlacingTheLastOutputKeepsTheEarlierSet) {
  const struct {
    const char* Target;
    std::size_t Outputs;
  } targets[] = {{kDx4win, 2}, {kAdif, 3}};
  for (const auto& t : targets) {
    for (const std::string& base : kFileSystems) {
      SCOPED_TRACE(std::string(t.Target) + ", " + FileSystemName(base));
      const TConversionFolder folder(SmallExport(), "eksport.txt", t.Target);
      const TFaultLog log;
      const fs::path trace = log.Path().parent_path() / "trace";
      const TChildResult traced =
          RunChild(Cli(), ConversionArgs(folder),
                   ConversionOptions(folder, base, nullptr, trace));
      ASSERT_TRUE(traced.Exited(0)) << traced.How() << ": " << traced.Err;
      const auto placements = Placements(trace);
      std::set<std::string> placed;
      for (const auto& placement : placements) placed.insert(placement.second);
      ASSERT_EQ(placed.size(), t.Outputs) << ReadFile(trace);
      // The last call that moves a temporary onto the output placed last.
      ASSERT_NE(placements.front().second, placements.back().second)
          << ReadFile(trace);
      const std::string spec = placements.back().first + ":EIO";
      SCOPED_TRACE(Reproducer(Plan({base, spec}), t.Target));

      folder.Reset();
      const TChildResult run = Convert(folder, Plan({base, spec}), &log);

      ASSERT_EQ(log.Fired(spec).size(), 1u);
      TProblems problems;
      CheckFailed(folder, run, {ErrorMessage(EIO)}, problems);
      CheckLeftovers(folder, false, problems);
      CheckCleanRun(folder, problems, base);
      EXPECT_TRUE(problems.Empty()) << problems.Text();
    }
  }
}

// The files were written but standard output cannot take the summary.
TEST(Replacement, SummaryThatCannotBeWrittenIsReportedAfterTheReplacement) {
  const TConversionFolder folder;
  TChildOptions options = ConversionOptions(folder);
  options.StandardOutput = "/dev/full";

  const TChildResult run = RunChild(Cli(), ConversionArgs(folder), options);

  EXPECT_TRUE(run.Exited(1)) << run.How();
  EXPECT_EQ(run.Err,
            "Pliki zostały zapisane, ale nie udało się wypisać podsumowania: "
            "Disk full.\n");
  EXPECT_EQ(folder.Outputs(),
            CleanConversion(folder.ExportBytes(), folder.ExportName()).Outputs);
  EXPECT_EQ(folder.Leftovers(), std::vector<std::string>{});
}

// Standard output, or standard error too, read by a program that ends
// before the run does (a pipe into true or head): no SIGPIPE ends the run
// half-way. It cleans up, places the files, says so where it still can,
// and exits with 1, as when standard output is full.
TEST(Replacement, ClosedPipeEndsTheRunCleanly) {
  const struct {
    const char* Pipe;
    // The export's records and the order of its dates: in the wrong one
    // most records have a problem, lines for head to leave unread.
    int Records;
    const char* Order;
    const char* Err;  // what reaches standard error, when it is not piped
  } cases[] = {
      {"| true", 9, "DD-MM-RR",
       "Pliki zostały zapisane, ale nie udało się wypisać podsumowania: "
       "I/O error 32.\n"},
      {"2>&1 | head -1 >/dev/null", 5000, "MM-DD-RR", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Pipe);
    const TConversionFolder folder(
        c.Records == 9 ? SmallExport() : GeneratedExport(c.Records));
    const std::string command = "'" + Cli() + "' -d " + c.Order + " " +
                                folder.ExportName() + " " + c.Pipe +
                                "; exit ${PIPESTATUS[0]}";

    const TChildResult run = RunChild("/bin/bash", {"-c", command},
                                      ConversionOptions(folder));

    EXPECT_TRUE(run.Exited(1)) << run.How() << "\n" << run.Err;
    if (c.Err != nullptr) {
      EXPECT_EQ(run.Err, c.Err);
    }
    EXPECT_NE(folder.Outputs(), kEarlierOutputs);
    EXPECT_EQ(folder.Leftovers(), std::vector<std::string>{});
  }
}

// Every removal fails: the run's journal stays with what it could not
// remove, and the next conversion clears them.
TEST(Replacement, RemovalsThatKeepFailingAreFinishedByTheNextRun) {
  for (const std::string& base : kFileSystems) {
    SCOPED_TRACE(FileSystemName(base));
    const TConversionFolder folder;
    const std::string plan = Plan({base, "unlink:1+:EIO"});
    SCOPED_TRACE(Reproducer(plan));

    const TChildResult run = Convert(folder, plan);

    TProblems problems;
    CheckSucceededOrFailed(folder, run, {ErrorMessage(EIO)}, problems);
    CheckLeftovers(folder, true, problems);
    CheckCleanRun(folder, problems, base);
    EXPECT_TRUE(problems.Empty()) << problems.Text();
  }
}

std::map<std::string, std::string> FilesNamed(
    const TConversionFolder& folder, const std::vector<std::string>& names) {
  std::map<std::string, std::string> files;
  for (const std::string& name : names) {
    const fs::path path = folder.Path() / name;
    files[name] = fs::exists(path) ? ReadFile(path) : "(gone)";
  }
  return files;
}

// Files whose names only look like a run's are another program's.
TEST(Replacement, OtherProgramsFilesAreLeftAlone) {
  const std::vector<std::string> names = {
      ".pelkonv-notes.txt",
      ".pelkonv-0123456789abcdef.journal.bak",
      ".pelkonv-0123456789abcdef-1.tmp~",
      "x.pelkonv-0123456789abcdef-1.tmp",
      ".pelkonv-0123456789abcdef-1.old.txt",
      "eksport.adi.old",
      "qsl_manager.txt.tmp",
  };
  for (const std::string& base : kFileSystems) {
    SCOPED_TRACE(FileSystemName(base));
    const TConversionFolder folder;
    for (const std::string& name : names) {
      WriteFile(folder.Path() / name, "another program's " + name + "\n");
    }
    const auto before = FilesNamed(folder, names);

    const TChildResult run = Convert(folder, base);

    TProblems problems;
    CheckSucceeded(folder, run, problems);
    EXPECT_TRUE(problems.Empty()) << problems.Text();
    EXPECT_EQ(FilesNamed(folder, names), before);
  }
}

// A run whose journal is locked is alive: its files are not touched, and
// the conversion beside it does not wait for it. Like a run's own, the
// files are owner-only.
TEST(Replacement, LiveRunsFilesAreLeftAlone) {
  const std::vector<std::string> names = {
      ".pelkonv-00000000000000aa.journal",
      ".pelkonv-00000000000000aa-1.tmp",
      ".pelkonv-00000000000000aa-2.old",
  };
  for (const std::string& base : kFileSystems) {
    SCOPED_TRACE(FileSystemName(base));
    const TConversionFolder folder;
    for (const std::string& name : names) {
      WriteFile(folder.Path() / name, "a live run's " + name + "\n");
      std::error_code kept;  // where the file system keeps permissions
      fs::permissions(folder.Path() / name,
                      fs::perms::owner_read | fs::perms::owner_write, kept);
    }
    // A live run of the user's has its record.
    WriteRecord(folder.Path() / names[0], "a live run's " + names[0] + "\n");
    const auto before = FilesNamed(folder, names);
    const int journal =
        ::open((folder.Path() / names[0]).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(journal, 0);
    ASSERT_EQ(::flock(journal, LOCK_EX | LOCK_NB), 0);

    TChild child(Cli(), ConversionArgs(folder),
                 ConversionOptions(folder, base));
    const TChildResult run = child.Wait(std::chrono::seconds(20));

    TProblems problems;
    CheckSucceeded(folder, run, problems);
    EXPECT_TRUE(problems.Empty()) << problems.Text();
    EXPECT_EQ(FilesNamed(folder, names), before);
    ::close(journal);
  }
}


// On FAT, exFAT and NTFS an output whose name differs from the export's in
// letter case only is the export: it is refused on any file system, and
// the export stays.
TEST(Replacement, ExportNamedAsAnOutputInAnotherCaseIsRefused) {
  const struct {
    const char* Export;
    const char* Output;
  } cases[] = {{"LOG.ADI", "LOG.adi"},
               {"Log.Adi", "Log.adi"},
               {"QSL_MANAGER.TXT", "qsl_manager.txt"},
               {"Qsl_Manager.txt", "qsl_manager.txt"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Export);
    const TTempFolder folder;
    WriteFile(folder / c.Export, SmallExport());

    const TChildResult run = RunChild(Cli(), {c.Export},
                                      {folder.Path(), {}, {}, {}, {}, {}});

    EXPECT_TRUE(run.Exited(1)) << run.How();
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(run.Err, std::string("Plik wynikowy \"") + c.Output +
                           "\" jest tym samym plikiem co plik źródłowy!\n");
    EXPECT_EQ(folder.Listing(), c.Export);
    EXPECT_EQ(ReadFile(folder / c.Export), SmallExport());
  }
}

// The user's lock, held by a live run of the user's: a conversion waits
// for it a few seconds, then says so and changes nothing; asked to end
// meanwhile, it ends at once.
TEST(Replacement, LockHeldByALiveRunIsWaitedForAFewSecondsOnly) {
  const TConversionFolder folder;
  const fs::path lock =
      folder.Path() / (".pelkonv-" + std::to_string(::geteuid()) + ".lock");
  const int held =
      ::open(lock.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  const std::vector<std::string> onlyTheLock = {lock.filename().string()};
  using TClock = std::chrono::steady_clock;
  {
    const TClock::time_point start = TClock::now();
    const TChildResult run = Convert(folder);
    const auto waited = TClock::now() - start;
    EXPECT_TRUE(run.Exited(1)) << run.How();
    EXPECT_EQ(run.Err,
              "W tym folderze trwa inna konwersja; spróbuj ponownie, gdy się "
              "zakończy.\n");
    EXPECT_GE(waited, std::chrono::seconds(4));
    EXPECT_EQ(folder.Outputs(), folder.Earlier());
    EXPECT_EQ(folder.Leftovers(), onlyTheLock);
  }
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(::strsignal(signal));
    TChild child(Cli(), ConversionArgs(folder), ConversionOptions(folder));
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const TClock::time_point asked = TClock::now();
    child.Signal(signal);
    const TChildResult run = child.Wait(std::chrono::seconds(20));
    EXPECT_TRUE(run.KilledBy(signal)) << run.How();
    EXPECT_LT(TClock::now() - asked, std::chrono::seconds(2));
    EXPECT_EQ(folder.Outputs(), folder.Earlier());
    EXPECT_EQ(folder.Leftovers(), onlyTheLock);
  }
  ::close(held);
}

// The folder renamed, and a link to another folder put in its place, while
// a run converts: the run goes on in the folder it opened, places its
// outputs there and leaves nothing behind; the other folder stays empty.
TEST(MovedFolder, RunStaysInTheFolderItOpened) {
  const TTempFolder top;
  const fs::path folder = top / "log";
  fs::create_directory(folder);
  fs::create_directory(top / "other");
  WriteFile(folder / "eksport.txt", GeneratedExport(300'000));
  TChild child(Cli(), {"eksport.txt"}, {folder, {}, {}, {}, {}, {}});
  // Once the run writes its outputs, away goes the folder.
  const auto writing = [&folder] {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.path().extension() == ".tmp") return true;
    }
    return false;
  };
  for (int wait = 0; wait < 5000 && !writing(); ++wait) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(writing());
  fs::rename(folder, top / "moved");
  fs::create_directory_symlink("other", folder);

  const TChildResult run = child.Wait(std::chrono::seconds(60));

  EXPECT_TRUE(run.Exited(0)) << run.How() << ": " << run.Err;
  EXPECT_TRUE(run.Out.ends_with(" QSO(s) zapisanych w pliku eksport.adi\n"))
      << run.Out;
  std::vector<std::string> moved;
  for (const auto& entry : fs::directory_iterator(top / "moved")) {
    moved.push_back(entry.path().filename().string());
  }
  std::sort(moved.begin(), moved.end());
  EXPECT_EQ(moved, (std::vector<std::string>{"eksport.adi", "eksport.txt",
                                             "qsl_manager.txt"}));
  EXPECT_TRUE(fs::is_empty(top / "other"));
}

}  // namespace

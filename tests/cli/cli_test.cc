// pelkonv-cli run as a separate process on real files in temporary folders.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <optional>
#include <string>
#include <vector>

#include "pelkonv/log_converter.h"
#include "pelkonv/version.h"
#include "tests/cli/process.h"
#include "tests/support/export_lines.h"
#include "tests/support/quiet_ui.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// The build passes the program's path as the macro PELKONV_CLI, so these tests exercise a finished
// executable, which has to be built before they run.
const std::string kCli = PELKONV_CLI;

// A record with a band, a mode without a comment label, a QTH and a locator.
const TExportRecord kQthRecord;
// What the DX4WIN target writes for a TExportRecord left at its defaults. Changing a default in
// the support header means changing this text with it.
const std::string kQthAdif = kSampleRecordAdif;

// A record naming a QSL manager, with a commented mode, a direct QSL, no
// name and no locator, from the last century.
const TExportRecord kManagerRecord{.Date = "24-12-99",
                                   .Time = " 915",
                                   .Frequency = "145.500",
                                   .Call = "DL1ABC",
                                   .Mode = "F",
                                   .Name = "",
                                   .Qth = "V.DJ9ZB",
                                   .Locator = "",
                                   .QslRcvd = " ",
                                   .QslSent = "D"};
// Announced lengths count bytes of the value: the comment's 41 include the run of blanks after
// DJ9ZB and the single byte 0xB3, which stands for "ł" in the export's 8-bit encoding. The time "
// 915" becomes 0915 and the year 99 becomes 1999. Direct QSL "D" gives both qsl_sent Y and the
// words at the end of the comment.
const std::string kManagerAdif =
    "<call:6>DL1ABC <qso_date:8>19991224 <time_on:4>0915 <band:2>2m  "
    "<mode:2>FM\r\n"
    "<rst_sent:3>57  <rst_rcvd:3>59  <qsl_sent:1>Y <qslsdate:8>19991224 "
    "<qsl_rcvd:1>N <freq:7>145.500\r\n"
    "   <comment:41>FM QSL via DJ9ZB         QSL wys\xB3. direct<eor>\r\n";
// The blanks after the manager's call are part of the expected bytes, so trimming them here would
// fail every comparison with the list.
const std::string kManagerListLine = "DL1ABC,24/12/1999,DJ9ZB        \r\n";

// What the DX4WIN target puts before its first record. The standard target has a different header,
// spelled out in SmallExportAdi().
const std::string kAdifHeader = AdifHeader();

// The small export: both records, each line ended with CR LF.
std::string SmallExport() {
  return ExportHeader() + kQthRecord.Line() + "\r\n" + kManagerRecord.Line() +
         "\r\n";
}

// Pair i's call signs end in these three letters, so that no QSO repeats
// another; "ABC" is pair 28's.
std::string CallSuffix(int i) {
  // Counts in base 26 with the last letter changing fastest. Pair 1499, the last of the large
  // export, gives 1499 / 676 = 2, 57 % 26 = 5 and 1499 % 26 = 17, hence "CFR". The suffixes repeat
  // after 26 * 26 * 26 = 17576 pairs.
  return {static_cast<char>('A' + i / 676 % 26),
          static_cast<char>('A' + i / 26 % 26), static_cast<char>('A' + i % 26)};
}

// text with the first "ABC" of each call sign made pair i's.
std::string ForPair(std::string text, int i) {
  // A text may hold one of the calls, as a list line does, or both, as a pair of records does; a
  // call that is absent is skipped.
  for (const char* call : {"SP5ABC", "DL1ABC"}) {
    // Skipping three characters keeps the prefix "SP5" or "DL1". Three letters replace three, so
    // lengths such as <call:6> stay true and each pair's ADIF keeps the same size, which the
    // failure test multiplies by the number of pairs.
    const std::size_t at = text.find(call);
    if (at != std::string::npos) text.replace(at + 3, 3, CallSuffix(i));
  }
  return text;
}

// An export of pairs times both records, each pair with call signs of its
// own; and the ADIF records and list lines it gives.
std::string LargeExport(int pairs) {
  // Goes through the same ForPair() as LargeAdifRecords() and LargeList(), so that the three agree
  // on the calls of pair i when given the same number of pairs.
  std::string bytes = ExportHeader();
  for (int i = 0; i < pairs; ++i) {
    bytes += ForPair(kQthRecord.Line() + "\r\n" + kManagerRecord.Line() +
                         "\r\n",
                     i);
  }
  return bytes;
}
// Holds the records without the file header; callers put kAdifHeader before it.
std::string LargeAdifRecords(int pairs) {
  std::string adif;
  for (int i = 0; i < pairs; ++i) adif += ForPair(kQthAdif + kManagerAdif, i);
  return adif;
}
// One line per pair, because of the two records just the manager's goes into the list.
std::string LargeList(int pairs) {
  std::string list;
  for (int i = 0; i < pairs; ++i) list += ForPair(kManagerListLine, i);
  return list;
}

// Every folder and file under root by its relative path, with a file's bytes
// (a folder's value is "/").
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  // The map sorts by path, so two snapshots compare equal whatever order the directory iterator
  // walks in. Comparing them shows files added, removed or changed in content, but not changed
  // times or permissions.
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    // The generic form separates folders with "/", as the expected paths in the tests do.
    const std::string name = fs::relative(entry.path(), root).generic_string();
    entries[name] = entry.is_directory() ? "/" : ReadFile(entry.path());
  }
  return entries;
}

// Runs the program with folder as its working folder, so that relative arguments resolve there.
// The optional limit caps the size of a file the child may write, which is how the failure tests
// make a write fail part of the way. Tests that need a terminal or closed standard files call
// RunProgram() themselves.
TProcessResult RunCli(const fs::path& folder,
                      const std::vector<std::string>& args,
                      std::optional<rlim_t> fileSizeLimit = std::nullopt) {
  return RunProgram(kCli, args, {folder, fileSizeLimit});
}

// The path is expected in the form the user gave it: a relative argument gives a relative path, a
// full one a full path.
std::string Summary(int records, const std::string& adifPath) {
  return std::to_string(records) + " QSO(s) zapisanych w pliku " + adifPath +
         "\n";
}

// ---------------------------------------------------------------------------
// A successful conversion, with the export named in several ways.

struct TPathCase {
  const char* Name;
  const char* ExportFile;     // relative to the temporary folder
  const char* WorkingFolder;  // relative to the temporary folder
  // When this is false, WorkingFolder has to be ".", because ExportFile is then passed as it
  // stands and must resolve from there.
  bool FullPath;  // the argument is the full path, else relative to "."
  const char* AdifFile;       // relative to the temporary folder
};

// GoogleTest finds this overload by the type's namespace and prints the case's name in failures;
// without it, it would dump the bytes of the struct, pointers included.
void PrintTo(const TPathCase& c, std::ostream* os) { *os << c.Name; }

class CliConversion : public testing::TestWithParam<TPathCase> {};

// Takes a snapshot before the run, adds to it the two files the run should create, and compares
// the whole tree afterwards. A temporary file left behind or a changed export therefore fails the
// test as surely as a wrong output does.
TEST_P(CliConversion, WritesBothOutputsBesideTheExportAndNothingElse) {
  const TPathCase& c = GetParam();
  const TTempFolder folder;
  const fs::path exportPath = folder / c.ExportFile;
  // For a bare name the parent is the temporary folder itself; create_directories accepts a folder
  // that already exists, as it does for the working folder ".".
  fs::create_directories(exportPath.parent_path());
  fs::create_directories(folder / c.WorkingFolder);
  WriteFile(exportPath, SmallExport());
  // Taken after the working folder and the export exist, so that both are part of what must
  // remain.
  std::map<std::string, std::string> expected = Snapshot(folder.Path());

  const std::string argument =
      c.FullPath ? exportPath.string() : std::string(c.ExportFile);
  const TProcessResult result =
      RunCli(folder / c.WorkingFolder, {argument});

  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(result.Out,
            Summary(2, c.FullPath ? (folder / c.AdifFile).string()
                                  : std::string(c.AdifFile)));
  expected[c.AdifFile] = kAdifHeader + kQthAdif + kManagerAdif;
  // The parent of a bare name is an empty path, and appending to that gives "qsl_manager.txt"
  // without a leading slash, which matches the key Snapshot() makes.
  const fs::path listPath =
      fs::path(c.ExportFile).parent_path() / "qsl_manager.txt";
  expected[listPath.generic_string()] = kManagerListLine;
  EXPECT_EQ(Snapshot(folder.Path()), expected);
}

// The names try how the extension is replaced: a dot in a folder's name is not one, a name without
// any gets ".adi" added, and of "log.2005.txt" just the last part goes, leaving "log.2005.adi".
// The last case runs in another folder, so the outputs must follow the export and not the working
// folder.
INSTANTIATE_TEST_SUITE_P(
    Paths, CliConversion,
    testing::Values(
        TPathCase{"BareName", "eksport.txt", ".", false, "eksport.adi"},
        TPathCase{"DottedFolder", "logi.stare/eksport.txt", ".", false,
                  "logi.stare/eksport.adi"},
        TPathCase{"NoExtension", "eksport", ".", false, "eksport.adi"},
        TPathCase{"FullPathFromAnotherFolder", "logi/log.2005.txt", "inny",
                  true, "logi/log.2005.adi"}),
    [](const testing::TestParamInfo<TPathCase>& info) {
      // GoogleTest allows letters, digits and underscores in a test's name, so a new case's Name
      // must be free of spaces and dashes.
      return std::string(info.param.Name);
    });

// ---------------------------------------------------------------------------
// The records' problems: on standard error, like a compiler's, after the
// conversion as with --check, which writes nothing.

// The small export month-first: its second record's 24 is no month.
const char kMonthFirstProblems[] =
    "eksport.txt:8: data „24-12-99” nie jest datą kalendarzową w kolejności "
    "MM-DD-RR\n"
    "Wszystkie daty są poprawne w kolejności DD-MM-RR.\n"
    "Znaleziono 1 problem:\n"
    "  1 data nie istnieje w kolejności MM-DD-RR (pierwsza w wierszu 8)\n";

// Problems do not make a conversion fail: the code is 0 and both QSOs are counted, the one with
// the impossible date included. The same problems under --check give exit code 3.
TEST(CliProblems, ConversionWritesAndReportsThem) {
  const TTempFolder folder;
  WriteFile(folder / "eksport.txt", SmallExport());
  const TProcessResult result =
      RunCli(folder.Path(), {"-d", "MM-DD-RR", "eksport.txt"});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Out, Summary(2, "eksport.adi"));
  EXPECT_EQ(result.Err, kMonthFirstProblems);
  EXPECT_EQ(folder.Listing(), "eksport.adi eksport.txt qsl_manager.txt");
}

// The three exit codes of a check: 3 when it found problems, 0 when it found none, 1 when the
// export could not be read at all. The earlier eksport.adi stands where a conversion would write,
// so touching it would show in its bytes.
TEST(CliProblems, CheckWritesNothing) {
  const struct {
    std::vector<std::string> Args;
    int ExitCode;
    std::string Err;
  } cases[] = {
      {{"--check", "-d", "MM-DD-RR", "eksport.txt"}, 3, kMonthFirstProblems},
      {{"-c", "eksport.txt"}, 0, ""},
      {{"-c", "brak.txt"}, 1, "Plik \"brak.txt\" nie został znaleziony!\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Args));
    const TTempFolder folder;
    WriteFile(folder / "eksport.txt", SmallExport());
    WriteFile(folder / "eksport.adi", "earlier");
    const TProcessResult result = RunCli(folder.Path(), c.Args);
    EXPECT_EQ(result.ExitCode, c.ExitCode);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, c.Err);
    EXPECT_EQ(folder.Listing(), "eksport.adi eksport.txt");
    EXPECT_EQ(ReadFile(folder / "eksport.adi"), "earlier");
  }
}

// Started with standard input, output and error closed (by a service, a
// scheduler): the problems and the summary go nowhere, never into a file
// the run opened in their place, and the exit code says how it ended.
TEST(CliProblems, ClosedStandardFilesTakeNoOutput) {
  // A newly opened file gets the lowest free descriptor. With 0, 1 and 2 closed, the export or an
  // output could become descriptor 1 or 2, and text meant for the user would land inside it.
  const struct {
    std::vector<std::string> Args;
    int ExitCode;
  } cases[] = {
      {{"-d", "MM-DD-RR", "eksport.txt"}, 0},
      {{"-c", "-d", "MM-DD-RR", "eksport.txt"}, 3},
      {{"-c", "eksport.txt"}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Args));
    const TTempFolder folder;
    WriteFile(folder / "eksport.txt", SmallExport());
    // The shell takes the program's path as $0 and the case's arguments as "$@", which keeps each
    // argument whole. Since exec replaces the shell, the exit code that comes back is the
    // program's own.
    std::vector<std::string> args = {"-c", "exec \"$0\" \"$@\" <&- >&- 2>&-",
                                     kCli};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    // The working folder, no limit on file size, and no terminal.
    const TProcessResult result = RunProgram("/bin/sh", args, {folder.Path(), {}, false});
    EXPECT_EQ(result.ExitCode, c.ExitCode);
    EXPECT_EQ(result.Out + result.Err, "");
    // Here "-c" is the program's check option from the case, not the shell's "-c" above; a case
    // that does not begin with it converts and so has an .adi to look into.
    if (c.Args.front() != "-c") {
      // Text written through a reused descriptor could overwrite the beginning of the file or
      // stand anywhere in it, so both the header and the absence of a problem line's prefix are
      // checked.
      const std::string adif = ReadFile(folder / "eksport.adi");
      EXPECT_TRUE(adif.starts_with(kAdifHeader)) << adif;
      EXPECT_EQ(adif.find("eksport.txt:"), std::string::npos) << adif;
    }
  }
}

// The problem list a window saves holds what the command line writes on
// standard error when checking the same export in the same order for the
// same target, byte for byte.
TEST(CliProblems, SavedListIsTheCheckStandardError) {
  // Plays the window's part: it says that it keeps the problem list, saves the list when asked
  // about replacing files, and cancels. The saved file is what the test reads afterwards.
  class TSavingUi : public TQuietUi {
   public:
    fs::path Saved;
    bool KeepsProblemList() const override { return true; }
    pelkonv::TAnswer AskBeforeReplacing(
        const pelkonv::TProblemReport& report) override {
      // Saved here, inside the call, where the report is at hand; Saved must be set before
      // Convert() runs.
      report.List->Save(Saved.string());
      return pelkonv::anCancel;
    }
  };
  // Order is the command line's spelling of Value, and the two must name the same order, or the
  // two lists would rightly differ. Between them the cases cover the three orders and both
  // targets.
  const struct {
    const char* Order;
    pelkonv::TDateOrder Value;
    pelkonv::TTarget Target;
  } cases[] = {
      {"DD-MM-RR", pelkonv::dfDDMMRR, pelkonv::tgDX4WIN},
      {"MM-DD-RR", pelkonv::dfMMDDRR, pelkonv::tgDX4WIN},
      {"RR-MM-DD", pelkonv::dfRRMMDD, pelkonv::tgADIF},
  };
  const std::string awkward =
      ReadFile(fs::path(PELKONV_SOURCE_DIR) / "tests/adif_readers/awkward.txt");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Order);
    const TTempFolder folder;
    // The blank and the non-ASCII letter test that the file's name is written alike by both ways.
    // Both get the same full path, so the name before a line number cannot be the cause of a
    // difference.
    const fs::path source = folder / "eksport ą.txt";
    WriteFile(source, awkward);
    std::vector<std::string> args = {"-c", "-d", c.Order, source.string()};
    // Without -t the program converts for DX4WIN, so just the standard target has to be named.
    if (c.Target == pelkonv::tgADIF) args.insert(args.begin(), "-tadif");
    const TProcessResult result = RunCli(folder.Path(), args);
    // Code 3 proves that the check found something. The assertion stops the test otherwise, since
    // comparing two empty lists would say nothing.
    ASSERT_EQ(result.ExitCode, 3);
    TSavingUi ui;
    ui.Saved = folder / "lista.txt";
    pelkonv::TLogConverter(ui).Convert(source.string(), c.Value, c.Target);
    EXPECT_EQ(ReadFile(ui.Saved), result.Err);
  }
}

// A file chosen by mistake, or an export of nothing: no record line holds
// a date in some order and a time. It is refused for converting and
// checking alike, and the earlier files stay as they were.
TEST(CliConversion, FileWithoutQsosIsRefusedAndChangesNothing) {
  // Each of these two records has a single fault, so that the time and the date are each shown to
  // be required. "32-13-32" exists in none of the orders: 32 is neither a day nor a month, and
  // read year-first the month would be 13.
  const TExportRecord noTime{.Time = "12:3"};
  const TExportRecord noDate{.Date = "32-13-32"};
  // The letter is the hardest case: it runs past the six header lines, so "Jan" and "1234
  // 12-03-05" stand where records do. The latter even holds a time and a date, but not laid out as
  // in a record line.
  const struct {
    std::string_view Name;
    std::string Bytes;
  } files[] = {
      {"empty", ""},
      {"header alone", ExportHeader()},
      {"blank lines", ExportHeader() + "   \r\n\t\r\n"},
      {"header cut short", "Vardun\r\nSP9PKZ\r\n"},
      {"a letter", "Drogi Janku,\r\n\r\ndziękuję za QSO 12-03-05.\r\n"
                   "Do usłyszenia!\r\n73\r\n\r\nJan\r\n1234 12-03-05\r\n"},
      {"records without a time or a date",
       ExportHeader() + noTime.Line() + "\r\n" + noDate.Line() + "\r\n"},
  };
  const char kRefusal[] =
      "Plik \"eksport.txt\" nie jest eksportem logu Vardun: nie zawiera "
      "żadnego QSO!\n";
  for (const auto& file : files) {
    // Checking is refused with code 1 like converting, and not with the 3 that means problems in a
    // real log.
    for (const char* action : {"-tdx4win", "-tadif", "-c"}) {
      SCOPED_TRACE(std::string(file.Name) + " " + action);
      const TTempFolder folder;
      WriteFile(folder / "eksport.txt", file.Bytes);
      WriteFile(folder / "eksport.adi", "earlier");
      WriteFile(folder / "qsl_manager.txt", "DL1ABC,24/12/1999,DJ9ZB\r\n");
      const TProcessResult result =
          RunCli(folder.Path(), {action, "eksport.txt"});
      EXPECT_EQ(result.ExitCode, 1);
      EXPECT_EQ(result.Out, "");
      // Just the end is compared, which leaves room for other lines before the refusal.
      EXPECT_TRUE(result.Err.ends_with(kRefusal)) << result.Err;
      EXPECT_EQ(folder.Listing(), "eksport.adi eksport.txt qsl_manager.txt");
      EXPECT_EQ(ReadFile(folder / "eksport.adi"), "earlier");
      EXPECT_EQ(ReadFile(folder / "qsl_manager.txt"),
                "DL1ABC,24/12/1999,DJ9ZB\r\n");
    }
  }
}

// Standard error of the child is a pipe, so a long conversion must not write
// progress text into it.
TEST(CliConversion, LargeExportConvertsWithoutProgressOnAPipe) {
  // 1500 pairs make 3000 records. Standard error must stay empty throughout, and the outputs must
  // hold each record once and in the export's order, which the comparison of whole files proves.
  const TTempFolder folder;
  WriteFile(folder / "eksport.txt", LargeExport(1500));

  const TProcessResult result = RunCli(folder.Path(), {"eksport.txt"});

  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(result.Out, Summary(3000, "eksport.adi"));
  EXPECT_EQ(ReadFile(folder / "eksport.adi"),
            kAdifHeader + LargeAdifRecords(1500));
  EXPECT_EQ(ReadFile(folder / "qsl_manager.txt"), LargeList(1500));
  EXPECT_EQ(folder.Listing(), "eksport.adi eksport.txt qsl_manager.txt");
}

// ---------------------------------------------------------------------------
// Options.

struct TDateOrderCase {
  // The complete command line, the export's name included, since its place among the options is
  // part of what is tested.
  std::vector<std::string> Args;
  const char* QsoDate;
};

// Shows the arguments of a failing case, which has no name of its own.
void PrintTo(const TDateOrderCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.Args);
}

class CliDateOrder : public testing::TestWithParam<TDateOrderCase> {};

// Converts one record dated 12-03-05, a date that exists in each of the three orders and means a
// different day in each: 2005-03-12 day-first, 2005-12-03 month-first and 2012-03-05 year-first.
// The date written thus tells which order was used.
TEST_P(CliDateOrder, ReadsTheDateInTheOrderGiven) {
  const TTempFolder folder;
  // The record has no line end after it, so this also shows that the last line of an export counts
  // without one.
  WriteFile(folder / "eksport.txt",
            ExportHeader() + TExportRecord{.Date = "12-03-05"}.Line());

  const TProcessResult result = RunCli(folder.Path(), GetParam().Args);

  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Out, Summary(1, "eksport.adi"));
  // The blank after the date closes the value, so that a longer one would not match.
  EXPECT_NE(ReadFile(folder / "eksport.adi")
                .find(std::string("<qso_date:8>") + GetParam().QsoDate + " "),
            std::string::npos);
}

// The first case fixes the default, day-first. The others give the option in its short and long
// forms, with a blank or "=" before the value, and after the export's name.
INSTANTIATE_TEST_SUITE_P(
    Options, CliDateOrder,
    testing::Values(
        TDateOrderCase{{"eksport.txt"}, "20050312"},
        TDateOrderCase{{"-d", "DD-MM-RR", "eksport.txt"}, "20050312"},
        TDateOrderCase{{"-d", "MM-DD-RR", "eksport.txt"}, "20051203"},
        TDateOrderCase{{"--date-order", "RR-MM-DD", "eksport.txt"},
                       "20120305"},
        TDateOrderCase{{"--date-order=MM-DD-RR", "eksport.txt"}, "20051203"},
        TDateOrderCase{{"eksport.txt", "-d", "RR-MM-DD"}, "20120305"}));

class CliUsageError
    : public testing::TestWithParam<std::vector<std::string>> {};

// A command line that cannot be understood ends with code 2, apart from the 1 of a file that
// cannot be converted, and it shows the usage even though a good export stands in the folder.
TEST_P(CliUsageError, ShowsTheUsageAndCreatesNothing) {
  const TTempFolder folder;
  WriteFile(folder / "eksport.txt", SmallExport());
  const auto before = Snapshot(folder.Path());

  const TProcessResult result = RunCli(folder.Path(), GetParam());

  EXPECT_EQ(result.ExitCode, 2);
  EXPECT_EQ(result.Out, "");
  EXPECT_NE(result.Err.find("Użycie: pelkonv-cli"), std::string::npos)
      << result.Err;
  EXPECT_EQ(Snapshot(folder.Path()), before);
}

// Values are matched exactly, capitals included: "Auto" and "ADIF" are refused where "auto" and
// "adif" are taken. The calls refused hold a blank, have no digit, have no letter, are 21
// characters long or are empty. No argument at all belongs here, while an empty file name is a
// CliMistake case with code 1.
INSTANTIATE_TEST_SUITE_P(
    Options, CliUsageError,
    testing::Values(std::vector<std::string>{},
                    std::vector<std::string>{"eksport.txt", "inny.txt"},
                    std::vector<std::string>{"-d", "DD/MM/RR", "eksport.txt"},
                    std::vector<std::string>{"--date-order=", "eksport.txt"},
                    std::vector<std::string>{"--date-order=YY-MM-DD",
                                             "eksport.txt"},
                    std::vector<std::string>{"eksport.txt", "-d"},
                    std::vector<std::string>{"eksport.txt", "--date-order"},
                    std::vector<std::string>{"-t", "dx4", "eksport.txt"},
                    std::vector<std::string>{"--target=ADIF", "eksport.txt"},
                    std::vector<std::string>{"eksport.txt", "--target"},
                    std::vector<std::string>{"--frobnicate", "eksport.txt"},
                    std::vector<std::string>{"-x", "eksport.txt"},
                    std::vector<std::string>{"-d", "Auto", "eksport.txt"},
                    std::vector<std::string>{"-s", "SP 9PKZ", "eksport.txt"},
                    std::vector<std::string>{"-s", "SPPKZ", "eksport.txt"},
                    std::vector<std::string>{"-s", "9999", "eksport.txt"},
                    std::vector<std::string>{"-s", "SP9PKZ/P/ABCDEFGHIJKL",
                                             "eksport.txt"},
                    std::vector<std::string>{"--station-callsign=",
                                             "eksport.txt"},
                    std::vector<std::string>{"eksport.txt", "-s"}));

// -d auto takes the one order in which every date exists, and converts
// nothing when none or more than one does.
TEST(CliDateOrder, AutoTakesTheOneOrderThatFitsEveryDate) {
  // In the second case 15-02-29 decides: month 15 rules out month-first, and 2015 has no 29
  // February, which leaves day-first. In the last, 12-25-05 exists month-first alone, 25-12-05 in
  // the other two orders and 32-32-32 in none, so each order has two impossible dates.
  const struct {
    std::vector<std::string_view> Dates;
    std::string Err;       // "" when it converts
    const char* QsoDate;   // the first QSO's, when it converts
  } cases[] = {
      {{"12-25-05", "01-31-06"},
       "pelkonv-cli: kolejność daty MM-DD-RR\n", "20051225"},
      // (The day-first 2029 is in the future, which is reported after.)
      {{"15-02-29", "25-12-05"},
       "pelkonv-cli: kolejność daty DD-MM-RR\n", "20290215"},
      {{"13-05-07"},
       "pelkonv-cli: wszystkie daty eksportu istnieją w więcej niż jednej "
       "kolejności (DD-MM-RR, RR-MM-DD); podaj kolejność opcją -d\n",
       nullptr},
      {{"05-06-07", "01-01-01"},
       "pelkonv-cli: wszystkie daty eksportu istnieją w więcej niż jednej "
       "kolejności (DD-MM-RR, MM-DD-RR, RR-MM-DD); podaj kolejność opcją -d\n",
       nullptr},
      {{"12-25-05", "25-12-05", "32-32-32"},
       "pelkonv-cli: w żadnej kolejności nie istnieją wszystkie daty eksportu "
       "(niemożliwe daty w kolejności DD-MM-RR: 2, MM-DD-RR: 2, RR-MM-DD: 2); "
       "podaj kolejność opcją -d\n",
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Dates));
    std::string bytes = ExportHeader();
    for (const std::string_view date : c.Dates) {
      bytes += TExportRecord{.Date = date}.Line() + "\r\n";
    }
    const TTempFolder folder;
    WriteFile(folder / "eksport.txt", bytes);
    const TProcessResult result =
        RunCli(folder.Path(), {"-d", "auto", "eksport.txt"});
    // The order chosen is announced on standard error also when the export converts, and problems
    // may follow it, as the future date of the second case does. So the beginning is compared
    // here, and the whole text below for the cases that convert nothing.
    EXPECT_TRUE(result.Err.starts_with(c.Err)) << result.Err;
    // A null date marks the cases in which no order is settled; they must end with code 1 and
    // leave the export alone in the folder.
    if (c.QsoDate == nullptr) {
      EXPECT_EQ(result.Err, c.Err);
      EXPECT_EQ(result.ExitCode, 1);
      EXPECT_EQ(result.Out, "");
      EXPECT_EQ(folder.Listing(), "eksport.txt");
      continue;
    }
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Out, Summary(static_cast<int>(c.Dates.size()),
                                  "eksport.adi"));
    EXPECT_NE(ReadFile(folder / "eksport.adi")
                  .find(std::string("<qso_date:8>") + c.QsoDate + " "),
              std::string::npos);
  }
}

struct TInfoCase {
  std::vector<std::string> Args;
  // Looked for anywhere in the output, so the help can be reworded as long as this part stays.
  const char* Shows;  // a text the output holds
};

void PrintTo(const TInfoCase& c, std::ostream* os) {
  *os << testing::PrintToString(c.Args);
}

class CliInformation : public testing::TestWithParam<TInfoCase> {};

// The information is what was asked for, so it goes to standard output with code 0, unlike the
// usage shown after a mistake, which goes to standard error with code 2.
TEST_P(CliInformation, PrintsOnStandardOutputAndConvertsNothing) {
  const TTempFolder folder;
  WriteFile(folder / "eksport.txt", SmallExport());

  const TProcessResult result = RunCli(folder.Path(), GetParam().Args);

  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Err, "");
  EXPECT_NE(result.Out.find(GetParam().Shows), std::string::npos)
      << result.Out;
  EXPECT_EQ(folder.Listing(), "eksport.txt");
}

// "--help" beside an export's name must win over converting it. The version is written out and not
// taken from kPelkonvVersion, so a new version has to be entered here as well.
INSTANTIATE_TEST_SUITE_P(
    Options, CliInformation,
    testing::Values(TInfoCase{{"--help"}, "--date-order"},
                    TInfoCase{{"-h"}, "--date-order"},
                    TInfoCase{{"--help"}, "--check"},
                    TInfoCase{{"--help"}, "--target"},
                    TInfoCase{{"--help", "eksport.txt"}, "--date-order"},
                    TInfoCase{{"--version"}, "3.04"},
                    TInfoCase{{"--version"}, "GNU GPL w wersji 3 lub"},
                    TInfoCase{{"-V"}, "3.04"}));

// ---------------------------------------------------------------------------
// A user's mistake: the message on standard error, and the folder untouched.

struct TMistakeCase {
  const char* Name;
  // Relative to the temporary folder, which is also the working folder of the run.
  const char* Argument;  // relative to the folder unless FullPath
  bool FullPath;
  const char* Shown;    // the path the message names, relative likewise
  const char* Message;  // with %s for the path shown
};

void PrintTo(const TMistakeCase& c, std::ostream* os) { *os << c.Name; }

class CliMistake : public testing::TestWithParam<TMistakeCase> {};

// Each case runs among the same files, set up so that several of them would be overwritten by
// their own conversion. The snapshot before and after shows that the run noticed this before
// writing anything.
TEST_P(CliMistake, ReportsItAndChangesNothing) {
  const TMistakeCase& c = GetParam();
  const TTempFolder folder;
  // Exports whose outputs would overwrite them, and a folder.
  WriteFile(folder / "x.adi", SmallExport());
  WriteFile(folder / "qsl_manager.txt", SmallExport());
  fs::create_directory(folder / "sub");
  WriteFile(folder / "sub" / "qsl_manager.txt", SmallExport());
  WriteFile(folder / "eksport.txt", SmallExport());
  // The .adi is the export itself under a second name. Comparing paths would not reveal it; the
  // two names have to be recognised as one file, or writing the ADIF would destroy the log.
  fs::create_hard_link(folder / "eksport.txt", folder / "eksport.adi");
  const auto before = Snapshot(folder.Path());

  // Used for the argument and for the path in the message alike, so a case with FullPath expects
  // the full path to be named.
  const auto full = [&](const char* path) {
    return c.FullPath ? (folder / path).string() : std::string(path);
  };
  const TProcessResult result = RunCli(folder.Path(), {full(c.Argument)});

  std::string message = c.Message;
  // The message for an empty argument names no path and is left as it is.
  if (const auto at = message.find("%s"); at != std::string::npos) {
    message.replace(at, 2, full(c.Shown));
  }
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(result.Err, message + "\n");
  EXPECT_EQ(Snapshot(folder.Path()), before);
}

// The "%s" is replaced by ReportsItAndChangesNothing itself and is not a printf format.
constexpr char kNotFound[] = "Plik \"%s\" nie został znaleziony!";
constexpr char kSameFile[] =
    "Plik wynikowy \"%s\" jest tym samym plikiem co plik źródłowy!";

// "eksport.txt " with a blank at its end must not be trimmed to the export that exists, and a
// folder counts as a file not found. The cases on the list and on the link name the output that
// collides, which for the link is eksport.adi and not the argument.
INSTANTIATE_TEST_SUITE_P(
    Mistakes, CliMistake,
    testing::Values(
        TMistakeCase{"Empty", "", false, "", "Brak pliku źródłowego!"},
        TMistakeCase{"Missing", "brak.txt", false, "brak.txt", kNotFound},
        TMistakeCase{"MissingFull", "brak.txt", true, "brak.txt", kNotFound},
        TMistakeCase{"TrailingSpace", "eksport.txt ", false, "eksport.txt ",
                     kNotFound},
        TMistakeCase{"Folder", "sub", false, "sub", kNotFound},
        TMistakeCase{"ExportIsTheAdif", "x.adi", false, "x.adi", kSameFile},
        TMistakeCase{"ExportIsTheAdifFull", "x.adi", true, "x.adi",
                     kSameFile},
        TMistakeCase{"ExportIsTheList", "qsl_manager.txt", false,
                     "qsl_manager.txt", kSameFile},
        TMistakeCase{"ExportIsTheListInFolder", "sub/qsl_manager.txt", false,
                     "sub/qsl_manager.txt", kSameFile},
        TMistakeCase{"AdifIsALinkToTheExport", "eksport.txt", false,
                     "eksport.adi", kSameFile}),
    [](const testing::TestParamInfo<TMistakeCase>& info) {
      return std::string(info.param.Name);
    });

// On a terminal, file names are quoted as ls quotes them: no byte of an
// export's name sets the terminal's title or colours or ends a line. Sent
// elsewhere, the names are the bytes they are.
TEST(CliTerminal, NamesAreQuotedThereAndOnlyThere) {
  const TTempFolder folder;
  // ESC ] 0 ; up to BEL is the sequence that sets a terminal's title, and the line feed would
  // split the message in two.
  const std::string name = "\x1b]0;pwned\x07log\n.txt";
  WriteFile(folder / name, SmallExport());
  // Plain stretches stand in '...' and control bytes in $'...', side by side. Bash reads the whole
  // back as the original name with its extension changed to .adi.
  const std::string quotedAdif = "$'\\033'']0;pwned'$'\\a''log'$'\\n''.adi'";
  const std::string missing = "brak\x1b[31m.txt";

  // The last member of the options, true, gives the child a terminal. Messages for standard error
  // come back in Out as well, which is why the missing file's message is looked for there.
  const auto onTerminal = [&](const std::string& argument) {
    TProcessResult result =
        RunProgram(kCli, {argument}, {folder.Path(), {}, true});
    std::erase(result.Out, '\r');  // the terminal's line ends
    return result;
  };
  const TProcessResult converted = onTerminal(name);
  EXPECT_EQ(converted.ExitCode, 0);
  EXPECT_EQ(converted.Out,
            "2 QSO(s) zapisanych w pliku " + quotedAdif + "\n");
  const TProcessResult notFound = onTerminal(missing);
  EXPECT_EQ(notFound.ExitCode, 1);
  EXPECT_EQ(notFound.Out,
            "Plik \"'brak'$'\\033''[31m.txt'\" nie został znaleziony!\n");

  // The same conversion through a pipe, replacing the .adi of the run above; here the raw bytes
  // are expected, so that a script gets a name it can open.
  const TProcessResult piped = RunCli(folder.Path(), {name});
  EXPECT_EQ(piped.Out, "2 QSO(s) zapisanych w pliku \x1b]0;pwned\x07log\n.adi\n");
}

// ---------------------------------------------------------------------------
// The standard ADIF target: an ASCII .adi, a UTF-8 .adx and the list.

// The small export's ADI file, made at SOURCE_DATE_EPOCH 1765800000.
std::string SmallExportAdi() {
  // The length before the version is computed, so a new version number needs no change here. The
  // CREATED_TIMESTAMP holds just when the test sets SOURCE_DATE_EPOCH before starting the program,
  // which inherits it. The comment keeps its 41 bytes because "ł" becomes the one letter "l".
  const std::string version = pelkonv::kPelkonvVersion;
  return "Pelkonv: log Vardun SP9PKZ\r\n"
         "<ADIF_VER:5>3.1.4 <PROGRAMID:7>Pelkonv <PROGRAMVERSION:" +
         std::to_string(version.size()) + ">" + version +
         " <CREATED_TIMESTAMP:15>20251215 120000 \r\n"
         "<EOH>\r\n"
         "<CALL:6>SP5ABC <QSO_DATE:8>20050312 <TIME_ON:4>1234 <BAND:3>20m "
         "<FREQ:6>14.195 <MODE:3>SSB <RST_SENT:2>57 <RST_RCVD:2>59 "
         "<NAME:3>Jan <QTH:8>Warszawa <GRIDSQUARE:6>KO02MD <QSL_SENT:1>Y "
         "<QSLSDATE:8>20050312 <QSL_RCVD:1>Y <EOR>\r\n"
         "<CALL:6>DL1ABC <QSO_DATE:8>19991224 <TIME_ON:4>0915 <BAND:2>2m "
         "<FREQ:7>145.500 <MODE:2>FM <RST_SENT:2>57 <RST_RCVD:2>59 "
         "<QSL_VIA:5>DJ9ZB <QSL_SENT:1>Y <QSLSDATE:8>19991224 <QSL_RCVD:1>N "
         "<COMMENT:41>FM QSL via DJ9ZB         QSL wysl. direct <EOR>\r\n";
}

// Converts the same export for the standard target and then for DX4WIN in one folder. Both targets
// write eksport.adi, so the later run replaces it, while the .adx belongs to the standard target
// alone.
TEST(CliTarget, AdifAndDx4winReplaceEachOthersAdi) {
  ::setenv("SOURCE_DATE_EPOCH", "1765800000", 1);
  const TTempFolder folder;
  WriteFile(folder / "eksport.txt", SmallExport());

  TProcessResult result =
      RunCli(folder.Path(), {"--target", "adif", "eksport.txt"});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Err, "");
  EXPECT_EQ(result.Out, Summary(2, "eksport.adi"));
  EXPECT_EQ(folder.Listing(),
            "eksport.adi eksport.adx eksport.txt qsl_manager.txt");
  EXPECT_EQ(ReadFile(folder / "eksport.adi"), SmallExportAdi());
  EXPECT_EQ(ReadFile(folder / "qsl_manager.txt"), kManagerListLine);
  const std::string adx = ReadFile(folder / "eksport.adx");
  EXPECT_TRUE(adx.starts_with("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
  // The ADI can hold just ASCII, so "wysł." is "wysl." there; the ADX keeps the letter in UTF-8 in
  // the _INTL field.
  EXPECT_NE(adx.find("<COMMENT_INTL>FM QSL via DJ9ZB         QSL wysł. "
                     "direct</COMMENT_INTL>"),
            std::string::npos)
      << adx;

  // The DX4WIN target writes its own .adi and leaves the .adx alone.
  result = RunCli(folder.Path(), {"-t", "dx4win", "eksport.txt"});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(ReadFile(folder / "eksport.adi"),
            kAdifHeader + kQthAdif + kManagerAdif);
  // Compared with the bytes read before the second run, so that rewriting the .adx with other
  // content would show.
  EXPECT_EQ(ReadFile(folder / "eksport.adx"), adx);
}

// The station's call goes into every QSO of the standard files, in capitals;
// the DX4WIN file has no field for it, which the user is told.
TEST(CliTarget, StationCallGoesIntoEveryStandardRecord) {
  ::setenv("SOURCE_DATE_EPOCH", "1765800000", 1);
  const TTempFolder folder;
  WriteFile(folder / "eksport.txt", SmallExport());
  // The call is given in small letters and expected in capitals.
  TProcessResult result = RunCli(
      folder.Path(), {"-t", "adif", "--station-callsign", "sp9pkz/p",
                      "eksport.txt"});
  EXPECT_EQ(result.ExitCode, 0) << result.Err;
  EXPECT_EQ(result.Err, "");
  // Built from the file expected without a call by putting the new field last in each record, just
  // before its <EOR>.
  std::string expected = SmallExportAdi();
  for (std::size_t at = 0;
       (at = expected.find("<EOR>", at)) != std::string::npos; at += 30) {
    // The inserted text is 29 bytes long, so <EOR> moves to at + 29. The loop's step of 30 lands
    // one byte past its "<", and the next search finds the next record's <EOR> and not the same
    // one again.
    expected.insert(at, "<STATION_CALLSIGN:8>SP9PKZ/P ");
  }
  EXPECT_EQ(ReadFile(folder / "eksport.adi"), expected);
  const std::string adx = ReadFile(folder / "eksport.adx");
  std::size_t inAdx = 0;
  for (std::size_t at = 0; (at = adx.find(
                                "<STATION_CALLSIGN>SP9PKZ/P</STATION_CALLSIGN>",
                                at)) != std::string::npos;
       ++at) {
    ++inAdx;
  }
  // One for each QSO of the small export.
  EXPECT_EQ(inAdx, 2u) << adx;

  // The value may also follow -s directly. The call is dropped with a notice, the code stays 0 and
  // the .adi is the one written without a call.
  result = RunCli(folder.Path(), {"-sSP9PKZ", "eksport.txt"});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Err,
            "pelkonv-cli: znak stacji pominięto: plik dla DX4WIN nie ma na "
            "niego pola\n");
  EXPECT_EQ(ReadFile(folder / "eksport.adi"),
            kAdifHeader + kQthAdif + kManagerAdif);
}

TEST(CliTarget, ProblemsSayWhatEachTargetWrote) {
  // After a 20m QSO: a frequency in no band, an unknown mode, a malformed
  // locator and a name with a byte that has no ASCII form; then a QSO on a
  // day that April does not have.
  const TExportRecord problems{.Frequency = "7.350",
                               .Call = "SP5XYZ",
                               .Mode = "Z",
                               .Name = "Jan\x81",
                               .Locator = "KO02M"};
  const TExportRecord noSuchDay{.Date = "31-04-99", .Call = "SP5QRP"};
  const std::string exportBytes = ExportHeader() + kQthRecord.Line() +
                                  "\r\n" + problems.Line() + "\r\n" +
                                  noSuchDay.Line() + "\r\n";
  // This text and the locator's stop before the part that differs: DX4WIN takes the band of the
  // previous QSO, while the standard target writes no band. The mode's text is the same for both
  // and is complete.
  const std::string frequency =
      "eksport.txt:8: częstotliwość 7.350 MHz nie leży w żadnym paśmie";
  const std::string mode =
      "eksport.txt:8: nieznany rodzaj emisji „Z”; zapisano emisję SSB z "
      "poprzedniego QSO\n";
  const std::string locator =
      "eksport.txt:8: lokator „KO02M” nie jest lokatorem o 2, 4 lub 6 znakach "
      "(np. KO02MD)";
  // Without the file and line, because for the standard target the words saying that the QSO was
  // left out come between them and this text.
  const std::string date =
      "data „31-04-99” nie jest datą kalendarzową w kolejności DD-MM-RR\n";
  // The targets differ on the impossible date: DX4WIN still writes the QSO, giving 3, while the
  // standard target leaves it out, giving 2. The standard target also reports the byte 0x81, which
  // makes its five problems against four.
  const struct {
    std::vector<std::string> Args;
    std::string Err;
    int Written;  // QSOs, when converting
  } cases[] = {
      {{"-c", "eksport.txt"},
       frequency + "; zapisano pasmo 20m z poprzedniego QSO\n" + mode +
           locator + "\neksport.txt:9: " + date +
           "Znaleziono 4 problemy:\n"
           "  1 data nie istnieje w kolejności DD-MM-RR (pierwsza w wierszu 9)\n"
           "  1 częstotliwość nie leży w żadnym paśmie (pierwsza w wierszu 8)\n"
           "  1 nieznany rodzaj emisji (pierwszy w wierszu 8)\n"
           "  1 błędny lub niezapisany lokator (pierwszy w wierszu 8)\n",
       3},
      {{"-c", "-tadif", "eksport.txt"},
       frequency + "; nie zapisano pasma\n" + mode + locator +
           "; nie zapisano lokatora\n"
           "eksport.txt:8: bajt 0x81 w polu NAME „Jan\uFFFD” nie ma "
           "odpowiednika w ASCII; w pliku ADI zapisano w jego miejscu „?”\n"
           "eksport.txt:9: QSO nie został zapisany: " +
           date +
           "Znaleziono 5 problemów; 1 QSO nie został zapisany:\n"
           "  1 data nie istnieje w kolejności DD-MM-RR (pierwsza w wierszu 9)\n"
           "  1 częstotliwość nie leży w żadnym paśmie (pierwsza w wierszu 8)\n"
           "  1 nieznany rodzaj emisji (pierwszy w wierszu 8)\n"
           "  1 błędny lub niezapisany lokator (pierwszy w wierszu 8)\n"
           "  1 bajt bez odpowiednika w ASCII (pierwszy w wierszu 8)\n",
       2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Args));
    const TTempFolder folder;
    WriteFile(folder / "eksport.txt", exportBytes);
    TProcessResult result = RunCli(folder.Path(), c.Args);
    EXPECT_EQ(result.ExitCode, 3);
    EXPECT_EQ(result.Err, c.Err);
    EXPECT_EQ(folder.Listing(), "eksport.txt");
    // Converting reports the same and counts the QSOs written.
    std::vector<std::string> convert = c.Args;
    // Drops "-c" and so turns the check into the conversion with the same options; each case must
    // therefore begin with "-c".
    convert.erase(convert.begin());
    result = RunCli(folder.Path(), convert);
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Err, c.Err);
    EXPECT_EQ(result.Out, Summary(c.Written, "eksport.adi"));
  }
}

// A line holding zero bytes is no QSO for either target: reported, and in
// neither file.
TEST(CliTarget, LineWithZeroBytesIsNoQso) {
  ::setenv("SOURCE_DATE_EPOCH", "1765800000", 1);
  std::string damaged = kManagerRecord.Line();
  // Overwrites one byte in place, so the line keeps its length and is otherwise a good record; the
  // zero byte alone disqualifies it.
  damaged[30] = '\0';
  const TTempFolder folder;
  WriteFile(folder / "eksport.txt", ExportHeader() + kQthRecord.Line() +
                                        "\r\n" + damaged + "\r\n" +
                                        std::string(40, '\0') + "\r\n");
  const std::string problems =
      "eksport.txt:8: wiersz zawiera bajt 0x00, więc nie jest QSO; nie został "
      "zapisany\n"
      "eksport.txt:9: wiersz zawiera bajt 0x00, więc nie jest QSO; nie został "
      "zapisany\n"
      "Znaleziono 2 problemy:\n"
      "  2 wiersze zawierają bajty zerowe (pierwszy w wierszu 8)\n";
  TProcessResult result = RunCli(folder.Path(), {"eksport.txt"});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Out, Summary(1, "eksport.adi"));
  EXPECT_EQ(result.Err, problems);
  EXPECT_EQ(ReadFile(folder / "eksport.adi"), kAdifHeader + kQthAdif);
  // The list is still written, but empty: the damaged line was the one record with a manager.
  EXPECT_EQ(ReadFile(folder / "qsl_manager.txt"), "");

  result = RunCli(folder.Path(), {"-t", "adif", "eksport.txt"});
  EXPECT_EQ(result.ExitCode, 0);
  EXPECT_EQ(result.Out, Summary(1, "eksport.adi"));
  EXPECT_EQ(result.Err, problems);
  const std::string adi = ReadFile(folder / "eksport.adi");
  // Comparing with a prefix of the full file would let a shorter or even empty .adi pass; the
  // check of the ending below closes that gap. Together they prove that the file is the header and
  // the first QSO, no more and no less.
  EXPECT_EQ(adi, SmallExportAdi().substr(0, adi.size()));
  EXPECT_TRUE(adi.ends_with("<QSL_RCVD:1>Y <EOR>\r\n")) << adi;
  EXPECT_EQ(ReadFile(folder / "qsl_manager.txt"), "");
}

// The conversion's day ends when it ends in the earliest time zone, UTC+14:
// SOURCE_DATE_EPOCH 1765800000 is 2025-12-15 12:00 UTC, 2025-12-16 02:00
// there.
TEST(CliTarget, DatesAfterTheConversionsDayAreInTheFuture) {
  ::setenv("SOURCE_DATE_EPOCH", "1765800000", 1);
  const TTempFolder folder;
  WriteFile(folder / "eksport.txt",
            ExportHeader() + TExportRecord{.Date = "16-12-25"}.Line() +
                "\r\n" + TExportRecord{.Date = "17-12-25"}.Line() + "\r\n");
  // A date in the future is a warning for both targets: both QSOs are written, and the code is 0.
  for (const char* target : {"dx4win", "adif"}) {
    SCOPED_TRACE(target);
    const TProcessResult result =
        RunCli(folder.Path(), {"-t", target, "eksport.txt"});
    EXPECT_EQ(result.ExitCode, 0);
    EXPECT_EQ(result.Out, Summary(2, "eksport.adi"));
    EXPECT_EQ(result.Err,
              "eksport.txt:8: data „17-12-25” to data w przyszłości "
              "(2025-12-17)\n"
              "Znaleziono 1 problem:\n"
              "  1 data w przyszłości (pierwsza w wierszu 8)\n");
  }
}

// With the standard target the .adx is an output too, so an export of that name would be
// overwritten by its own conversion. The listing shows that neither the .adi nor the list was
// written before the refusal.
TEST(CliTarget, ExportNamedLikeTheAdxIsLeftAlone) {
  const TTempFolder folder;
  WriteFile(folder / "x.adx", SmallExport());
  const TProcessResult result = RunCli(folder.Path(), {"-t", "adif", "x.adx"});
  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Err,
            "Plik wynikowy \"x.adx\" jest tym samym plikiem co plik "
            "źródłowy!\n");
  EXPECT_EQ(folder.Listing(), "x.adx");
  EXPECT_EQ(ReadFile(folder / "x.adx"), SmallExport());
}

// ---------------------------------------------------------------------------
// Failures of the file system: the error report, and earlier files intact.

// Earlier outputs, an export and what stands in the folder before a failing
// conversion.
struct TEarlierFiles {
  // Writes the files first and takes the snapshot last, so Before holds the three of them. Create
  // it before limiting or locking anything, and compare a later Snapshot() with Before.
  TEarlierFiles(const TTempFolder& folder, int pairs) {
    WriteFile(folder / "eksport.txt", LargeExport(pairs));
    WriteFile(folder / "eksport.adi", "earlier ADIF\r\n");
    WriteFile(folder / "qsl_manager.txt", "earlier list\r\n");
    Before = Snapshot(folder.Path());
  }
  std::map<std::string, std::string> Before;
};

TEST(CliFailure, WriteFailingAnywhereLeavesEarlierFilesAsTheyWere) {
  constexpr int kPairs = 1500;
  // The exact size of the .adi that a full run would write: the header and 1500 equal pairs, since
  // ForPair() keeps lengths. If this were too large, the last limit would let the conversion
  // succeed and the test would fail.
  const rlim_t adifSize =
      kAdifHeader.size() + kPairs * (kQthAdif.size() + kManagerAdif.size());
  // The first byte, half-way, and the last record's bytes.
  for (const rlim_t limit : {rlim_t{0}, adifSize / 2, adifSize - 1}) {
    SCOPED_TRACE(limit);
    const TTempFolder folder;
    const TEarlierFiles earlier(folder, kPairs);

    // The limit applies to regular files and not to pipes, so the report still gets out at a limit
    // of 0. Passing the limit raises SIGXFSZ, whose default action kills the process; the code 1
    // and the message expected below need that signal to be ignored or handled, so that the write
    // returns an error.
    const TProcessResult result = RunCli(folder.Path(), {"eksport.txt"}, limit);

    EXPECT_EQ(result.ExitCode, 1);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(result.Err, "I/O error 27.\n");  // EFBIG
    // Equality rules out both a half-written output in place of an earlier one and a temporary
    // file left beside them.
    EXPECT_EQ(Snapshot(folder.Path()), earlier.Before);
  }
}

TEST(CliFailure, UnwritableFolderIsDeniedAndLeftAsItWas) {
  // Permission bits do not hold root back, so the conversion would succeed and the test would fail
  // for no reason.
  if (::geteuid() == 0) GTEST_SKIP() << "root may write anywhere";
  const TTempFolder folder;
  const TEarlierFiles earlier(folder, 1);
  // Mode 0555 lets the program list the folder and open the export, but create, rename or delete
  // nothing in it. It is set after the earlier files are written, which would otherwise fail, and
  // still allows the final snapshot.
  fs::permissions(folder.Path(), fs::perms(0555));

  const TProcessResult result = RunCli(folder.Path(), {"eksport.txt"});

  EXPECT_EQ(result.ExitCode, 1);
  EXPECT_EQ(result.Out, "");
  EXPECT_EQ(result.Err, "File access denied.\n");
  EXPECT_EQ(Snapshot(folder.Path()), earlier.Before);
}

}  // namespace

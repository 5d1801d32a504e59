/*
 * Converts exports written to a temporary folder and compares the outcome with expected text: the
 * user-interface calls in their order, the bytes of the outputs and the folder's listing. A
 * recording interface takes the place of the windows and also answers the question about problems,
 * so a run goes from path to summary unattended. The fixture joins folder, interface and one
 * converter, which a test may run several times; the recorded calls are cleared between runs where
 * whole sequences are compared. A refused export shows up as a message box, a failing file system
 * as an exception.
 */
#include "pelkonv/log_converter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/adif_check.h"
#include "tests/support/expect_io_error.h"
#include "tests/support/export_lines.h"
#include "tests/support/temp_folder.h"

namespace pelkonv {

namespace {

// Records every user-interface call as one line of text.
class TRecordingUi : public TUserInterface {
 public:
  // One entry a call, in call order, so comparing the whole vector also proves that no other
  // recorded call came between or after the expected ones.
  std::vector<std::string> Calls;

  void MessageBox(const std::string& text, const std::string& caption,
                  TMessageIcon icon) override {
    // Caption, text and icon are joined with " | ", the form the expected entries are spelled in;
    // an icon other than miError is recorded as information.
    Calls.push_back("MessageBox " + caption + " | " + text +
                    (icon == miError ? " | error" : " | information"));
  }
  void CreateProgress() override { Calls.emplace_back("CreateProgress"); }
  void SetProgressMax(std::int64_t max) override {
    Calls.push_back("SetProgressMax " + std::to_string(max));
  }
  void ShowProgress() override { Calls.emplace_back("ShowProgress"); }
  void SetProgressPosition(std::int64_t position) override {
    Calls.push_back("SetProgressPosition " + std::to_string(position));
  }
  void RepaintProgress() override { Calls.emplace_back("RepaintProgress"); }
  void CloseProgress() override { Calls.emplace_back("CloseProgress"); }

  // The records' problems, apart from the calls above.
  std::vector<std::string> Problems;
  void ReportProblem(std::int64_t line, const std::string& text) override {
    Problems.push_back(std::to_string(line) + ": " + text);
  }
  void ReportProblemCount(const TProblemReport& report) override {
    Problems.push_back(std::to_string(report.Count) + " | " +
                       std::to_string(report.LeftOut) + " | " +
                       report.Advice);
  }

  // The question before replacing: recorded with the problems' count and
  // the order it offers; WhileAsking runs while it is open.
  TAnswer Answer = anSave;
  std::function<void()> WhileAsking;
  TAnswer AskBeforeReplacing(const TProblemReport& report) override {
    // Gives, for example, "Ask 2 MM-DD-RR", or "-" in place of the order when the report offers
    // none.
    Calls.push_back("Ask " + std::to_string(report.Count) + " " +
                    (report.Order ? DateOrderName(*report.Order) : "-"));
    // Calling an empty std::function throws std::bad_function_call, and a test that does not set
    // it leaves it empty.
    if (WhileAsking) WhileAsking();
    // With the default anSave a run with problems goes on to replace the files, so tests not about
    // the question need no setup.
    return Answer;
  }
};

// Cuts the export short once the conversion has opened it.
class TCuttingUi : public TRecordingUi {
 public:
  explicit TCuttingUi(std::filesystem::path source)
      : source_(std::move(source)) {}
  // ShowProgress comes after SetProgressMax, so the size has been taken from the whole file by the
  // time it shrinks, and no record's position has been reported yet.
  void ShowProgress() override {
    TRecordingUi::ShowProgress();
    std::filesystem::resize_file(source_, 1000);
  }

 private:
  std::filesystem::path source_;
};

using TCalls = std::vector<std::string>;

// GoogleTest builds a new fixture for each test, so state can carry over only between runs within
// one test.
class ConvertTest : public testing::Test {
 protected:
  // Converts the export at name in the folder.
  void Convert(std::string_view name, TDateOrder order = dfDDMMRR) {
    // The order returned for another run is dropped here; tests that look at it call
    // converter_.Convert themselves.
    converter_.Convert((folder_ / name).string(), order);
  }
  // The path spelled as the converter is given it, because its messages quote it.
  std::string Path(std::string_view name) const {
    return (folder_ / name).string();
  }

  TTempFolder folder_;
  TRecordingUi ui_;
  // Declared after ui_: members are initialised in the order of declaration, and the converter
  // needs an interface that already exists.
  TLogConverter converter_{ui_};
};

TEST_F(ConvertTest, ConvertsEveryRecordWithProgressAndSummary) {
  // These fields can be followed into the output: 13-03-05 becomes 20050313, F becomes FM, "V."
  // before a call becomes "QSL via" and a line of the manager list, and D becomes qsl_sent Y with
  // the QSO's date as qslsdate and "direct" in the comment.
  TExportRecord viaManager;
  viaManager.Call = "OK1DEF";
  viaManager.Date = "13-03-05";
  viaManager.Mode = "F";
  viaManager.Qth = "V.OK1QSL";
  viaManager.QslSent = "D";
  // The progress follows the export's bytes, up to its size.
  const std::string first =
      ExportHeader("SP9PKZ stacja domowa") + TExportRecord{}.Line() + "\r\n";
  const std::string exported = first + viaManager.Line() + "\r\n";
  WriteFile(folder_ / "eksport.txt", exported);
  Convert("eksport.txt");

  const std::string size = std::to_string(exported.size());
  // The header lines report no position of their own: the first one already lies past the first
  // record and its CR LF. CloseProgress comes before the summary, so the box is not shown over an
  // open progress window.
  EXPECT_EQ(ui_.Calls,
            (TCalls{"CreateProgress", "SetProgressMax " + size, "ShowProgress",
                    "SetProgressPosition " + std::to_string(first.size()),
                    "RepaintProgress", "SetProgressPosition " + size,
                    "RepaintProgress", "CloseProgress",
                    "MessageBox Konwersja zakończona | 2 QSO(s) zapisanych "
                    "w pliku " + Path("eksport.adi") + " | information"}));
  // Lengths count bytes: the comment's 41 are 17 for "FM QSL via OK1QSL", 8 spaces and 16 for the
  // rest, where \xB3 is one byte for a Polish letter that would take two in UTF-8. The header text
  // is cut to its first 11 characters.
  EXPECT_EQ(
      ReadFile(folder_ / "eksport.adi"),
      AdifHeader("SP9PKZ stac") + kSampleRecordAdif +
          "<call:6>OK1DEF <qso_date:8>20050313 <time_on:4>1234 "
          "<band:3>20m  <mode:2>FM\r\n"
          "<rst_sent:3>57  <rst_rcvd:3>59  <qsl_sent:1>Y "
          "<qslsdate:8>20050313 <qsl_rcvd:1>Y <freq:6>14.195\r\n"
          "<name:3>Jan  <gridsquare:6>KO02MD <comment:41>FM QSL via OK1QSL"
          "        QSL wys\xB3. direct<eor>\r\n");
  // The default record names no manager, so two QSOs give one line.
  EXPECT_EQ(ReadFile(folder_ / "qsl_manager.txt"),
            "OK1DEF,13/03/2005,OK1QSL       \r\n");
  EXPECT_EQ(folder_.Listing(), "eksport.adi eksport.txt qsl_manager.txt");
}

// Whatever ends the export's lines, blank ones among them, the progress
// rises with each line and ends at the export's size.
TEST_F(ConvertTest, ProgressEndsAtTheExportsSize) {
  const std::string record = TExportRecord{}.Line();
  const struct {
    const char* What;
    std::string Records;
  } kCases[] = {
      {"CR LF", record + "\r\n" + record + "\r\n"},
      {"no line end", record + "\r\n" + record},
      {"lone LF and CR", record + "\n" + record + "\r"},
      {"blank lines last", record + "\r\n\r\n  \r\n\r\n"},
      {"blank line without a line end", record + "\r\n \t"},
  };
  for (const auto& c : kCases) {
    ui_.Calls.clear();
    const std::string exported = ExportHeader() + c.Records;
    WriteFile(folder_ / "eksport.txt", exported);
    Convert("eksport.txt");
    // No file has the size -1, so a run that never calls SetProgressMax fails the comparison
    // below.
    std::int64_t max = -1;
    std::int64_t position = 0;
    for (const std::string& call : ui_.Calls) {
      // The prefixes are 15 and 20 characters long with their space, so substr leaves the number
      // alone.
      if (call.starts_with("SetProgressMax ")) max = std::stoll(call.substr(15));
      if (call.starts_with("SetProgressPosition ")) {
        const std::int64_t next = std::stoll(call.substr(20));
        // Strictly greater, starting from 0: a position reported twice fails as much as one that
        // goes back.
        EXPECT_GT(next, position) << c.What;
        position = next;
      }
    }
    EXPECT_EQ(max, static_cast<std::int64_t>(exported.size())) << c.What;
    EXPECT_EQ(position, max) << c.What;
  }
}

TEST_F(ConvertTest, EmptyPathIsTheOnlyMessage) {
  // The path is judged before CreateProgress, so there is no progress to close.
  converter_.Convert("", dfDDMMRR);
  EXPECT_EQ(ui_.Calls,
            (TCalls{"MessageBox Błąd | Brak pliku źródłowego! | error"}));
}

TEST_F(ConvertTest, MissingFileOrFolderIsNotFound) {
  std::filesystem::create_directory(folder_ / "katalog.txt");
  // A link that leads nowhere counts as missing, while a link to something that exists is refused
  // as no regular file.
  std::filesystem::create_symlink("brak.txt", folder_ / "donikad.txt");
  for (const std::string_view name : {"brak.txt", "katalog.txt",
                                      "donikad.txt"}) {
    ui_.Calls.clear();
    Convert(name);
    // The message comes while the progress still exists and CloseProgress follows it, the reverse
    // of a finished conversion.
    EXPECT_EQ(ui_.Calls, (TCalls{"CreateProgress",
                                 "MessageBox Błąd | Plik \"" + Path(name) +
                                     "\" nie został znaleziony! | error",
                                 "CloseProgress"}));
  }
  EXPECT_EQ(folder_.Listing(), "donikad.txt katalog.txt");
}

// A FIFO, a device or a link to one at the export's name is refused as
// what it is, never opened to wait on or read.
TEST_F(ConvertTest, SpecialFileIsNoRegularFile) {
  // Opening a FIFO for reading normally waits for a writer, so a converter that did so would hang
  // the test instead of failing it.
  ASSERT_EQ(::mkfifo((folder_ / "fifo.txt").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", folder_ / "null.txt");
  for (const std::string_view name : {"fifo.txt", "null.txt"}) {
    ui_.Calls.clear();
    Convert(name);
    EXPECT_EQ(ui_.Calls, (TCalls{"CreateProgress",
                                 "MessageBox Błąd | Plik \"" + Path(name) +
                                     "\" nie jest zwykłym plikiem, lecz "
                                     "dowiązaniem lub plikiem specjalnym! | "
                                     "error",
                                 "CloseProgress"}));
  }
  ui_.Calls.clear();
  Convert("/dev/null");
  // Call 0 is CreateProgress and call 1 the message; at() throws if the message never came, where
  // [] would read past the end.
  EXPECT_NE(ui_.Calls.at(1).find("nie jest zwykłym plikiem"),
            std::string::npos);
  EXPECT_EQ(folder_.Listing(), "fifo.txt null.txt");
}

TEST_F(ConvertTest, OutputsNeverReplaceTheExport) {
  const std::string bytes = ExportHeader() + TExportRecord{}.Line() + "\r\n";
  WriteFile(folder_ / "x.adi", bytes);
  // Both outputs go to the export's folder, one under the export's name with .adi, the other as
  // qsl_manager.txt, so an export with either name would be its own output.
  WriteFile(folder_ / "qsl_manager.txt", bytes);
  std::filesystem::create_symlink("x.adi", folder_ / "link.txt");
  const struct {
    std::string_view Export;
    std::string_view Output;
  } cases[] = {{"x.adi", "x.adi"}, {"qsl_manager.txt", "qsl_manager.txt"}};
  // The output for link.txt would go to link.adi, which leads to x.adi as well, so following the
  // links would end at one file on both sides.
  std::filesystem::create_symlink("x.adi", folder_ / "link.adi");
  for (const auto& c : cases) {
    ui_.Calls.clear();
    Convert(c.Export);
    EXPECT_EQ(ui_.Calls, (TCalls{"CreateProgress",
                                 "MessageBox Błąd | Plik wynikowy \"" +
                                     Path(c.Output) +
                                     "\" jest tym samym plikiem co plik "
                                     "źródłowy! | error",
                                 "CloseProgress"}));
  }
  // An export named through a link is not opened at all: whatever stands
  // at an export's name is taken only when it is a file.
  ui_.Calls.clear();
  Convert("link.txt");
  EXPECT_EQ(ui_.Calls, (TCalls{"CreateProgress",
                               "MessageBox Błąd | Plik \"" + Path("link.txt") +
                                   "\" nie jest zwykłym plikiem, lecz "
                                   "dowiązaniem lub plikiem specjalnym! | "
                                   "error",
                               "CloseProgress"}));
  EXPECT_EQ(ReadFile(folder_ / "x.adi"), bytes);
  EXPECT_EQ(ReadFile(folder_ / "qsl_manager.txt"), bytes);
  EXPECT_EQ(folder_.Listing(), "link.adi link.txt qsl_manager.txt x.adi");
}

TEST_F(ConvertTest, BlankLinesAreNoQsos) {
  const std::string record = TExportRecord{}.Line();
  for (const std::string_view end : {"\r\n", "\n", "\r"}) {
    std::string bytes;
    // record.c_str() keeps the elements all const char*; a std::string among the literals would
    // leave the list's type undeducible. Five empty lines come before the first record, a line of
    // spaces and a tab between the two, and an empty one last.
    for (const std::string_view line :
         {"Vardun", "SP9PKZ", "", "", "", "", "", record.c_str(), " \t ",
          record.c_str(), ""}) {
      bytes += line;
      bytes += end;
    }
    WriteFile(folder_ / "eksport.txt", bytes);
    ui_.Calls.clear();
    Convert("eksport.txt");
    EXPECT_EQ(ui_.Calls.back(), "MessageBox Konwersja zakończona | 2 QSO(s) "
                                "zapisanych w pliku " +
                                    Path("eksport.adi") + " | information")
        << testing::PrintToString(end);
    // The expected bytes are the same for all three line ends: those of the export do not reach
    // the ADIF.
    EXPECT_EQ(ReadFile(folder_ / "eksport.adi"),
              AdifHeader() + kSampleRecordAdif + kSampleRecordAdif);
  }
}

// An export of no QSO, or a file chosen by mistake, replaces nothing.
TEST_F(ConvertTest, ExportWithoutQsosIsRefused) {
  WriteFile(folder_ / "eksport.adi", "earlier");
  // Three ways to hold no QSO: an empty file, a record behind 0x1A, which ends the input, and a
  // lone record whose time, 2400, is no time of day.
  for (const std::string& bytes :
       {std::string(), "Vardun\r\nSP9PKZ\r\n\r\n\x1A" + TExportRecord{}.Line(),
        ExportHeader() + TExportRecord{.Time = "2400"}.Line()}) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    WriteFile(folder_ / "eksport.txt", bytes);
    ui_.Calls.clear();
    // Saving and cancelling return nullopt too, so it takes the last message to tell a refusal
    // from them.
    EXPECT_EQ(converter_.Convert(Path("eksport.txt"), dfDDMMRR), std::nullopt);
    EXPECT_EQ(ui_.Calls.back(),
              "MessageBox Błąd | Plik \"" + Path("eksport.txt") +
                  "\" nie jest eksportem logu Vardun: nie zawiera żadnego "
                  "QSO! | error");
    EXPECT_EQ(ReadFile(folder_ / "eksport.adi"), "earlier");
    // The listing also shows that a refused export leaves no manager list.
    EXPECT_EQ(folder_.Listing(), "eksport.adi eksport.txt");
  }
}

// A run with problems asks before anything is replaced, and what the user
// answers decides: save, replace nothing, or convert again in the one
// order that fits every date. A check asks nothing.
TEST_F(ConvertTest, QuestionComesBeforeAnythingIsReplaced) {
  // Read as DD-MM-RR, both dates have an impossible month, 25 and 31, which makes the two problems
  // of the question; read as MM-DD-RR, the months are 12 and 01 and both fit.
  const std::string monthFirst =
      ExportHeader() + TExportRecord{.Date = "12-25-05"}.Line() + "\r\n" +
      TExportRecord{.Date = "01-31-06", .Call = "DL1ABC"}.Line() + "\r\n";
  const struct {
    TAnswer Answer;
    std::optional<TDateOrder> Again;
  } cases[] = {{anSave, std::nullopt},
               {anCancel, std::nullopt},
               {anUseOrder, dfMMDDRR}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Answer);
    WriteFile(folder_ / "eksport.txt", monthFirst);
    WriteFile(folder_ / "eksport.adi", "earlier");
    WriteFile(folder_ / "qsl_manager.txt", "earlier list");
    ui_.Calls.clear();
    ui_.Answer = c.Answer;
    std::string atQuestion;
    // Reads the outputs while the question is open; looking after Convert returns could not tell a
    // file replaced too early from one replaced after the answer.
    ui_.WhileAsking = [&] {
      atQuestion = ReadFile(folder_ / "eksport.adi") +
                   ReadFile(folder_ / "qsl_manager.txt");
    };
    EXPECT_EQ(converter_.Convert(Path("eksport.txt"), dfDDMMRR), c.Again);
    EXPECT_EQ(atQuestion, "earlierearlier list");
    const TCalls& calls = ui_.Calls;
    ASSERT_GE(calls.size(), 2u);
    const bool saved = c.Answer == anSave;
    // Counted from the end: a saved run closes with CloseProgress, Ask and the summary, the others
    // with CloseProgress and Ask, so the places shift by one.
    EXPECT_EQ(calls[calls.size() - (saved ? 3 : 2)], "CloseProgress");
    EXPECT_EQ(calls[calls.size() - (saved ? 2 : 1)], "Ask 2 MM-DD-RR");
    EXPECT_EQ(calls.back().starts_with("MessageBox Konwersja zakończona | 2 "),
              saved);
    EXPECT_EQ(ReadFile(folder_ / "eksport.adi") == "earlier", !saved);
    // Saving replaces the list although neither record names a manager; otherwise the earlier
    // run's entries would stay beside the new ADIF.
    EXPECT_EQ(ReadFile(folder_ / "qsl_manager.txt") == "earlier list", !saved);
    EXPECT_EQ(folder_.Listing(), "eksport.adi eksport.txt qsl_manager.txt");
  }
  ui_.Calls.clear();
  // The export still holds the two dates that made Convert ask.
  converter_.Check(Path("eksport.txt"), dfDDMMRR);
  for (const std::string& call : ui_.Calls) EXPECT_FALSE(call.starts_with("Ask"));
}

TEST_F(ConvertTest, EveryConversionStartsAfresh) {
  // Leaves band, mode and QSL state unknown, so that a value kept from the run over a.txt would
  // have a gap to show up in.
  TExportRecord unknownBand;
  unknownBand.Frequency = "";
  unknownBand.Mode = "?";
  unknownBand.QslSent = "?";
  WriteFile(folder_ / "a.txt", ExportHeader() + TExportRecord{}.Line());
  WriteFile(folder_ / "b.txt", ExportHeader() + unknownBand.Line());
  Convert("b.txt");
  const std::string alone = ReadFile(folder_ / "b.adi");
  Convert("a.txt");
  Convert("b.txt");
  EXPECT_EQ(ReadFile(folder_ / "b.adi"), alone);
  // Equal files could both be wrong, so the gaps are checked too: nothing stands between time_on
  // and the line end, qsl_sent is absent and freq has length 0.
  EXPECT_NE(alone.find("<time_on:4>1234  \r\n<rst_sent:3>57  "
                       "<rst_rcvd:3>59   <qsl_rcvd:1>Y <freq:0>\r\n"),
            std::string::npos)
      << alone;
}

TEST_F(ConvertTest, FailureLeavesEarlierFilesAndShowsNoSummary) {
  const std::string exported = ExportHeader() + TExportRecord{}.Line();
  WriteFile(folder_ / "eksport.txt", exported);
  WriteFile(folder_ / "eksport.adi", "earlier");
  // A file cannot take the place of a folder, so putting the list there fails, even for a record
  // that names no manager.
  std::filesystem::create_directory(folder_ / "qsl_manager.txt");
  const TIoError error =
      ExpectIoError([&] { Convert("eksport.txt"); }, "I/O error 21");
  // EISDIR is 21 on Linux, the number in the message.
  EXPECT_EQ(error.Number(), EISDIR);
  EXPECT_EQ(error.Path(), folder_ / "qsl_manager.txt");
  const std::string size = std::to_string(exported.size());
  // The record is converted and its position reported before the failure appears; the progress is
  // closed on the way out, and no message box is shown because the caller gets the exception.
  EXPECT_EQ(ui_.Calls, (TCalls{"CreateProgress", "SetProgressMax " + size,
                               "ShowProgress", "SetProgressPosition " + size,
                               "RepaintProgress", "CloseProgress"}));
  // The ADIF could have been replaced, yet stays as it was: the two outputs change together or not
  // at all.
  EXPECT_EQ(ReadFile(folder_ / "eksport.adi"), "earlier");
  EXPECT_EQ(folder_.Listing(), "eksport.adi eksport.txt qsl_manager.txt");
}

TEST_F(ConvertTest, ExportCutWhileConvertingIsAFailure) {
  // At least a million bytes against the 1000 that the cut leaves, so most of the announced size
  // is gone when the records are read.
  std::string bytes = ExportHeader();
  while (bytes.size() < 1000000) bytes += TExportRecord{}.Line() + "\r\n";
  WriteFile(folder_ / "eksport.txt", bytes);
  WriteFile(folder_ / "eksport.adi", "earlier");
  TCuttingUi ui(folder_ / "eksport.txt");
  TLogConverter converter(ui);
  const TIoError error =
      ExpectIoError([&] { converter.Convert(Path("eksport.txt"), dfDDMMRR); },
                    "Read beyond end of file");
  // A file that ends early is no failed system call, so there is no errno to carry; the path still
  // names the export.
  EXPECT_EQ(error.Number(), 0);
  EXPECT_EQ(error.Path(), folder_ / "eksport.txt");
  EXPECT_EQ(ui.Calls.back(), "CloseProgress");
  EXPECT_EQ(ReadFile(folder_ / "eksport.adi"), "earlier");
  EXPECT_EQ(folder_.Listing(), "eksport.adi eksport.txt");
}

// Whatever the bytes around a QSO, every element announces its real length
// and every non-blank record line is one QSO.
TEST_F(ConvertTest, AnyBytesGiveReadableAdif) {
  std::string garbage;
  std::uint32_t state = 12345;
  for (int i = 0; i < 200000; ++i) {
    // Unsigned arithmetic wraps by definition and the seed is fixed, so each run gets the same
    // bytes. The top byte is taken because the low bits of such a generator repeat after short
    // periods.
    state = state * 1103515245 + 12345;
    garbage += static_cast<char>(state >> 24);
  }
  const std::string longLine = TExportRecord{}.Line() +
                               std::string(10 * 1024 * 1024, 'x');
  // Each case holds at least one whole record, since an export without a QSO would be refused and
  // write no ADIF to check.
  const struct {
    std::string_view Name;
    std::string Bytes;
  } cases[] = {
      {"garbage", ExportHeader() + TExportRecord{}.Line() + "\r\n" + garbage},
      {"NUL bytes", ExportHeader() + std::string(300, '\0') + "\r\n" +
                        std::string(90, '\0') + "\r\n" +
                        TExportRecord{}.Line()},
      {"tags in the columns", ExportHeader("<eoh><eor>") +
                                  std::string(84, '<') + "\r\n" +
                                  std::string(84, '>') + "\r\n" +
                                  TExportRecord{}.Line()},
      {"a line of 10 MB", ExportHeader() + longLine + "\r\n" + longLine},
      {"lines cut anywhere", [] {
         std::string bytes = ExportHeader();
         const std::string line = TExportRecord{}.Line();
         // From the empty prefix, a blank line and so no QSO, up to and including the whole
         // record, so the cut falls at every place in the columns.
         for (std::size_t n = 0; n <= line.size(); ++n) {
           bytes += line.substr(0, n) + "\n";
         }
         return bytes;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    WriteFile(folder_ / "eksport.txt", c.Bytes);
    Convert("eksport.txt");
    const TAdifCheck check = CheckAdif(ReadFile(folder_ / "eksport.adi"));
    EXPECT_TRUE(check.Ok) << check.Error;
    // Three counts must agree: the records found in the ADIF, the record lines of the input and
    // the number in the summary.
    EXPECT_EQ(check.Records, CountRecordLines(c.Bytes));
    // Position 0 means that the call begins with this text; the " QSO" after the number keeps a
    // count of 1 from matching 10.
    EXPECT_EQ(ui_.Calls.back().find("MessageBox Konwersja zakończona | " +
                                    std::to_string(check.Records) + " QSO"),
              0u);
  }
}

}  // namespace

}  // namespace pelkonv

// Every problem of a run kept for the question: what the list gives back,
// its memory, and the temporary file it leaves nowhere.

#include "conversion/run/problem_spool.h"

#include <gtest/gtest.h>
#include <malloc.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "conversion/export/export_file.h"
#include "conversion/export/export_reader.h"
#include "pelkonv/log_converter.h"
#include "tests/support/export_lines.h"
#include "tests/support/temp_folder.h"

namespace pelkonv {

namespace {

// A user interface that keeps the problem list and looks at it while the
// question is open.
class TListingUi : public TUserInterface {
 public:
  std::vector<TProblemRow> Reported;
  std::function<void(const TProblemList&)> WhileAsking;
  bool Asked = false;
  bool ExpectList = true;
  TAnswer Answer = anCancel;
  TProblemReport Report;  // the question's

  void MessageBox(const std::string&, const std::string&,
                  TMessageIcon) override {}
  void CreateProgress() override {}
  void SetProgressMax(std::int64_t) override {}
  void ShowProgress() override {}
  void SetProgressPosition(std::int64_t) override {}
  void RepaintProgress() override {}
  void CloseProgress() override {}
  void ReportProblem(std::int64_t line, const std::string& text) override {
    Reported.push_back({line, 0, text});
  }
  void ReportProblemCount(const TProblemReport& report) override {
    EXPECT_EQ(report.List, nullptr);
  }
  bool KeepsProblemList() const override { return true; }
  TAnswer AskBeforeReplacing(const TProblemReport& report) override {
    Asked = true;
    Report = report;
    EXPECT_EQ(report.List != nullptr, ExpectList);
    if (report.List != nullptr && WhileAsking) WhileAsking(*report.List);
    return Answer;
  }
};

// Record lines with a date that is none in DD-MM-RR (twice), a frequency
// in no band, a clean QSO and a name with a byte without ASCII form.
const TExportRecord kBadDate{.Date = "12-31-05"};
const TExportRecord kBadDate2{.Date = "12-31-05", .Call = "SP6XYZ"};
const TExportRecord kNoBand{.Frequency = "11.000", .Call = "DL1AA"};
const TExportRecord kClean{.Call = "OK1XY"};
const TExportRecord kOddName{.Call = "G4ABC", .Name = "Jan\x81"};

class ProblemSpoolTest : public testing::Test {
 protected:
  void SetUp() override {
    export_ = folder_ / "eksport.txt";
    WriteFile(export_, ExportHeader() + kBadDate.Line() + "\r\n" +
                           kNoBand.Line() + "\r\n" + kClean.Line() +
                           "\r\n\r\n" + kBadDate2.Line() + "\r\n" +
                           kOddName.Line() + "\r\n");
  }

  TTempFolder folder_;
  std::filesystem::path export_;
};

TEST_F(ProblemSpoolTest, GivesBackEveryProblemWithItsLineAndColumns) {
  TListingUi ui;
  ui.WhileAsking = [&](const TProblemList& list) {
    ASSERT_EQ(list.Size(), static_cast<std::int64_t>(ui.Reported.size()));
    for (std::int64_t row = 0; row < list.Size(); ++row) {
      const TProblemRow problem = list.At(row);
      EXPECT_EQ(problem.Line, ui.Reported[row].Line);
      EXPECT_EQ(problem.Text, ui.Reported[row].Text);
      EXPECT_EQ(list.CliLine(row),
                list.ExportPath() + ":" + std::to_string(problem.Line) +
                    ": " + problem.Text);
    }
    EXPECT_EQ(list.ExportName(), "eksport.txt");

    // Line 7: the date; 8: the band; 11: the date again; 12: the name's
    // byte, in the standard target's ASCII file.
    const struct {
      std::int64_t Line;
      const char* Kind;
      const TExportRecord* Record;
      std::vector<TColumnSpan> Columns;
    } expected[] = {
        {7, "data nie istnieje w kolejności DD-MM-RR", &kBadDate, {{1, 8}}},
        {8, "częstotliwość nie leży w żadnym paśmie", &kNoBand, {{17, 24}}},
        {11, "data nie istnieje w kolejności DD-MM-RR", &kBadDate2, {{1, 8}}},
        {12, "bajt bez odpowiednika w ASCII", &kOddName, {{48, 57}}},
    };
    ASSERT_EQ(list.Size(), static_cast<std::int64_t>(std::size(expected)));
    for (std::int64_t row = 0; row < list.Size(); ++row) {
      SCOPED_TRACE(row);
      const auto& e = expected[row];
      EXPECT_EQ(list.At(row).Line, e.Line);
      EXPECT_EQ(list.KindName(list.At(row).Kind), e.Kind);
      EXPECT_EQ(list.RecordLine(row), e.Record->Line());
      EXPECT_EQ(list.Columns(row), e.Columns);
    }

    ASSERT_EQ(list.Kinds().size(), 3u);
    EXPECT_EQ(list.Kinds()[0].Counted,
              "2 daty nie istnieją w kolejności DD-MM-RR");
    EXPECT_EQ(list.Kinds()[0].Name, expected[0].Kind);
    EXPECT_EQ(list.Kinds()[1].Count, 1);
    EXPECT_EQ(list.RowsOfKind(list.Kinds()[0].Kind),
              (std::vector<std::int64_t>{0, 2}));
    EXPECT_EQ(list.RowsOfKind(list.Kinds()[2].Kind),
              (std::vector<std::int64_t>{3}));
    EXPECT_TRUE(list.RowsOfKind(0).empty());
  };
  TLogConverter converter(ui);
  converter.Convert(export_.string(), dfDDMMRR, tgADIF);
  EXPECT_TRUE(ui.Asked);
}

TEST_F(ProblemSpoolTest, SavedListIsTheCommandLinesTextAndSparesTheExport) {
  TListingUi ui;
  const std::filesystem::path saved = folder_ / "eksport.txt-problemy.txt";
  ui.WhileAsking = [&](const TProblemList& list) {
    list.Save(saved.string());
    WriteFile(folder_ / "earlier.txt", "earlier");
    list.Save((folder_ / "earlier.txt").string());
    list.Save((folder_ / (std::string(250, 'l') + ".txt")).string());
    try {
      list.Save(export_.string());
      ADD_FAILURE() << "the export was replaced";
    } catch (const std::exception& refusal) {
      EXPECT_EQ(std::string(refusal.what()),
                "Plik wynikowy \"" + export_.string() +
                    "\" jest tym samym plikiem co plik źródłowy!");
    }
  };
  TLogConverter converter(ui);
  converter.Convert(export_.string(), dfDDMMRR);
  std::string expected;
  for (const TProblemRow& problem : ui.Reported) {
    expected += export_.string() + ":" + std::to_string(problem.Line) + ": " +
                problem.Text + "\n";
  }
  ASSERT_FALSE(ui.Report.Advice.empty());
  expected +=
      ui.Report.Advice + "\n" +
      "Znaleziono 3 problemy:\n"
      "  2 daty nie istnieją w kolejności DD-MM-RR (pierwsza w wierszu 7)\n"
      "  1 częstotliwość nie leży w żadnym paśmie (pierwsza w wierszu 8)\n";
  EXPECT_EQ(ReadFile(saved), expected);
  EXPECT_EQ(ReadFile(folder_ / "earlier.txt"), expected);
  EXPECT_EQ(ReadFile(folder_ / (std::string(250, 'l') + ".txt")), expected);
  EXPECT_EQ(std::filesystem::status(saved).permissions() &
                std::filesystem::perms::others_all,
            std::filesystem::status(export_).permissions() &
                std::filesystem::perms::others_read);
  // Nothing else is left beside them.
  EXPECT_EQ(folder_.Listing(), "earlier.txt eksport.txt "
                               "eksport.txt-problemy.txt " +
                                   std::string(250, 'l') + ".txt");
}

// A million problems: 8 bytes of memory each, the rest in the spool; a
// kind's rows found among them.
TEST_F(ProblemSpoolTest, AMillionProblemsTakeLittleMemory) {
  constexpr std::int64_t kProblems = 1'000'000;
  TExportFile exported(export_);
  TExportReader reader(exported.File());
  const auto heap = [] {
    const struct mallinfo2 info = ::mallinfo2();
    return info.uordblks + info.hblkhd;  // small blocks and mapped ones
  };
  const std::size_t before = heap();
  TProblemSpool spool(export_.string(), dfDDMMRR, reader);
  TProblem problem;
  for (std::int64_t i = 0; i < kProblems; ++i) {
    problem.Line = 7 + i;
    problem.Kind = i % 7 == 0 ? pkDate : pkFrequencyBand;
    problem.Text = "częstotliwość 11.000 MHz nie leży w żadnym paśmie; "
                   "nie zapisano pasma " + std::to_string(i);
    spool.Add(problem, 0);
  }
  TProblemReport report;
  report.Count = kProblems;
  spool.Finish(report);
  const std::size_t after = heap();
  EXPECT_LE(after - std::min(after, before), 16 * kProblems);

  ASSERT_EQ(spool.Size(), kProblems);
  for (const std::int64_t row : {std::int64_t{0}, kProblems / 2,
                                 kProblems - 1}) {
    const TProblemRow got = spool.At(row);
    EXPECT_EQ(got.Line, 7 + row);
    EXPECT_TRUE(got.Text.ends_with(" " + std::to_string(row)));
  }
  const std::vector<std::int64_t> dates = spool.RowsOfKind(pkDate);
  EXPECT_EQ(dates.size(), static_cast<std::size_t>((kProblems + 6) / 7));
  EXPECT_EQ(dates.back(), (kProblems - 1) / 7 * 7);
  ASSERT_EQ(spool.Kinds().size(), 2u);
  EXPECT_EQ(spool.Kinds()[1].Count, kProblems - (kProblems + 6) / 7);

  std::int64_t lines = 0;
  spool.WriteList([&](std::string_view text) {
    for (const char c : text) lines += c == '\n';
  });
  EXPECT_EQ(lines, kProblems + 1);  // and "Znaleziono ..."
}

// A text longer than the bytes held for writing, between short ones, comes
// back whole, and so do its neighbours.
TEST_F(ProblemSpoolTest, ATextLongerThanTheWriteBufferComesBackWhole) {
  TExportFile exported(export_);
  TExportReader reader(exported.File());
  TProblemSpool spool(export_.string(), dfDDMMRR, reader);
  const std::vector<std::string> texts = {
      "krótki", std::string(300'000, 'x') + "koniec", "po nim"};
  std::string expected;
  TProblem problem;
  problem.Kind = pkFrequencyBand;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    problem.Line = 7 + static_cast<std::int64_t>(i);
    problem.Text = texts[i];
    spool.Add(problem, 0);
    expected += export_.string() + ":" + std::to_string(problem.Line) + ": " +
                texts[i] + "\n";
  }
  TProblemReport report;
  report.Count = static_cast<std::int64_t>(texts.size());
  spool.Finish(report);

  for (std::int64_t row = 0; row < spool.Size(); ++row) {
    EXPECT_EQ(spool.At(row).Text, texts[static_cast<std::size_t>(row)]);
  }
  std::string written;
  spool.WriteList([&](std::string_view text) { written += text; });
  EXPECT_TRUE(written.starts_with(expected));
}

// A folder where no file can be made, not even by root: the kernel's.
constexpr char kNoFilesFolder[] = "/sys";

// TMPDIR set while the object lives.
class TTemporaryFolderSet {
 public:
  explicit TTemporaryFolderSet(const char* folder) {
    if (const char* earlier = ::getenv("TMPDIR")) earlier_ = earlier;
    ::setenv("TMPDIR", folder, 1);
  }
  ~TTemporaryFolderSet() {
    if (earlier_.empty()) {
      ::unsetenv("TMPDIR");
    } else {
      ::setenv("TMPDIR", earlier_.c_str(), 1);
    }
  }

 private:
  std::string earlier_;
};

// The list is optional, the conversion is not: where its temporary file
// cannot be made, the question still comes, with the counts and without
// the list, saying why in the program's words, and its answer holds.
TEST_F(ProblemSpoolTest, WithoutATemporaryFileTheRunGoesOnWithoutTheList) {
  TListingUi ui;
  ui.ExpectList = false;
  ui.Answer = anSave;
  {
    const TTemporaryFolderSet unwritable(kNoFilesFolder);
    TLogConverter converter(ui);
    converter.Convert(export_.string(), dfDDMMRR, tgADIF);
  }
  ASSERT_TRUE(ui.Asked);
  EXPECT_EQ(ui.Report.Count, 4);
  EXPECT_EQ(ui.Report.NoList,
            "Listy wszystkich problemów nie można pokazać: nie udało się "
            "utworzyć pliku tymczasowego w folderze „/sys”: brak dostępu.");
  EXPECT_EQ(folder_.Listing(),
            "eksport.adi eksport.adx eksport.txt qsl_manager.txt");
}

// A list that cannot be saved names the file and what happened.
TEST_F(ProblemSpoolTest, AListNotSavedNamesTheFile) {
  TListingUi ui;
  std::string failure;
  ui.WhileAsking = [&](const TProblemList& list) {
    try {
      list.Save(std::string(kNoFilesFolder) + "/lista.txt");
    } catch (const std::exception& e) {
      failure = e.what();
    }
  };
  TLogConverter converter(ui);
  converter.Convert(export_.string(), dfDDMMRR, tgADIF);
  EXPECT_EQ(failure,
            "Nie udało się zapisać listy problemów w pliku „/sys/lista.txt”: "
            "brak dostępu.");
}

// The spool's file has no name in the temporary folder, while the run
// goes on and after it is killed.
TEST_F(ProblemSpoolTest, LeavesNothingInTheTemporaryFolder) {
  TTempFolder temporary;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("TMPDIR", temporary.Path().c_str(), 1);
    TListingUi ui;
    ui.WhileAsking = [&](const TProblemList& list) {
      const bool unseen = std::filesystem::is_empty(temporary.Path());
      if (list.Size() != 4 || !unseen) ::_exit(1);
      ::kill(::getpid(), SIGKILL);
    };
    TLogConverter converter(ui);
    converter.Convert(export_.string(), dfDDMMRR, tgADIF);
    ::_exit(2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(temporary.Listing(), "");
}

}  // namespace

}  // namespace pelkonv

// The real Pelkonv under Xvfb, driven through its keyboard and mouse.

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/ui/captions.h"
#include "tests/ui/large_export.h"
#include "tests/ui/x_session.h"
#include "tests/ui/xdnd_drop.h"

namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The question's clipboard layout: its caption, its text and its buttons.
std::string QuestionLayout(const std::string& text,
                           const std::string& buttons) {
  const std::string line = "---------------------------\n";
  return line + kWarningCaption + "\n" + line + text + "\n" + line + buttons +
         "\n" + line;
}

// The clipboard's text once it holds another than before, or before after
// a generous wait.
std::string AwaitClipboardChange(const std::string& before) {
  for (int tries = 0; tries < 1500; ++tries) {
    std::string text = ClipboardText();
    if (text != before) return text;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return before;
}

std::string Summary(int count, const fs::path& adif) {
  return BoxLayout(
      kSummaryCaption,
      std::to_string(count) + " QSO(s) zapisanych w pliku " + adif.string());
}

// One run of the program. The export lies in log/, the program runs in
// cwd/, so a file landing in the current directory would show.
class WindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server_ = new XServer; }
  static void TearDownTestSuite() {
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("pelkonv-window-" + std::to_string(getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    fs::create_directories(log_ = root_ / "log");
    fs::create_directories(root_ / "cwd");
    fs::copy_file(fs::path(FIXTURE_DIR) / "eksport.txt", Export());
    program_ = std::make_unique<Process>(PELKONV_BINARY, root_ / "cwd");
    main_ = WaitForWindow(kMainCaption);
    ASSERT_FALSE(main_.empty()) << "no main window";
  }

  void TearDown() override {
    program_.reset();
    fs::remove_all(root_);
  }

  fs::path Export() const { return log_ / "eksport.txt"; }
  fs::path Adif() const { return log_ / "eksport.adi"; }
  fs::path ManagerList() const { return log_ / "qsl_manager.txt"; }

  std::set<std::string> FilesBesideTheExport() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(log_)) {
      names.insert(entry.path().filename().string());
    }
    return names;
  }

  // Replaces the path field's text and presses Enter in it.
  void StartWithPath(const std::string& path) {
    PressKeys(main_, "ctrl+a BackSpace");
    if (!path.empty()) TypeText(main_, path);
    PressKeys(main_, "Return");
  }

  // Waits for the box, reads it, keeps its picture when named, closes it
  // with Enter and returns its clipboard layout.
  std::string AnswerBox(const std::string& caption,
                        const std::string& screenshot = "") {
    const std::string box = WaitForWindow(caption);
    if (box.empty()) return "no box " + caption;
    if (!screenshot.empty()) Screenshot(box, screenshot);
    std::string text = CopyBoxText(box);
    PressKeys(box, "Return");
    EXPECT_TRUE(WaitUntilGone(caption));
    return text;
  }

  // Runs the program anew with these arguments.
  void Restart(const std::vector<std::string>& arguments) {
    program_.reset();
    ASSERT_TRUE(WaitUntilGone(kMainCaption));
    program_ = std::make_unique<Process>(PELKONV_BINARY, root_ / "cwd",
                                         arguments);
    main_ = WaitForWindow(kMainCaption);
    ASSERT_FALSE(main_.empty()) << "no main window";
  }

  // Presses Enter in the path field holding the path of no file: the error
  // box that follows shows the field's text.
  std::string FieldShownByError() {
    PressKeys(main_, "Return");
    return AnswerBox(kErrorCaption);
  }

  void EndWithAltK() {
    PressKeys(main_, "alt+k");
    EXPECT_EQ(program_->Wait(), 0);
  }

  static XServer* server_;
  fs::path root_;
  fs::path log_;
  std::unique_ptr<Process> program_;
  std::string main_;
};

XServer* WindowTest::server_ = nullptr;

TEST_F(WindowTest, EnterConvertsTheTypedPathAgainAndAgain) {
  Screenshot(main_, "main_window");
  StartWithPath(Export());
  EXPECT_EQ(AnswerBox(kSummaryCaption, "summary"), Summary(3, Adif()));
  const std::set<std::string> expected = {"eksport.txt", "eksport.adi",
                                          "qsl_manager.txt"};
  EXPECT_EQ(FilesBesideTheExport(), expected);
  const std::string adif = Contents(Adif());
  const std::string managers = Contents(ManagerList());
  EXPECT_NE(adif.find("<call:6>DL1ABC"), std::string::npos);

  PressKeys(main_, "Return");
  EXPECT_EQ(AnswerBox(kSummaryCaption), Summary(3, Adif()));
  EXPECT_EQ(Contents(Adif()), adif);
  EXPECT_EQ(Contents(ManagerList()), managers);

  EndWithAltK();
}

TEST_F(WindowTest, UserMistakesShowAnErrorAndCreateNothing) {
  const std::string missing = (log_ / "brak.txt").string();
  // Files without QSOs, in a folder of their own beside an earlier list.
  const fs::path other = root_ / "inne";
  fs::create_directories(other);
  const std::string empty = (other / "pusty.txt").string();
  const std::string headerOnly = (other / "naglowek.txt").string();
  std::ofstream(empty, std::ios::binary).flush();
  const std::string fixture = Contents(Export());
  std::ofstream(headerOnly, std::ios::binary)
      << fixture.substr(0, fixture.find("12-05-98"));
  std::ofstream(other / "qsl_manager.txt", std::ios::binary) << "earlier list";
  const auto notAnExport = [](const std::string& path) {
    return "Plik \"" + path +
           "\" nie jest eksportem logu Vardun: nie zawiera żadnego QSO!";
  };
  const struct {
    std::string path;
    std::string message;
    std::string screenshot;
  } cases[] = {
      {"", "Brak pliku źródłowego!", ""},
      {missing, "Plik \"" + missing + "\" nie został znaleziony!", "error"},
      {log_.string(), "Plik \"" + log_.string() + "\" nie został znaleziony!",
       ""},
      {empty, notAnExport(empty), "error_no_qso"},
      {headerOnly, notAnExport(headerOnly), ""},
  };
  for (const auto& mistake : cases) {
    SCOPED_TRACE(mistake.path);
    StartWithPath(mistake.path);
    EXPECT_EQ(AnswerBox(kErrorCaption, mistake.screenshot),
              BoxLayout(kErrorCaption, mistake.message));
    EXPECT_FALSE(WindowShown(kSummaryCaption));
    EXPECT_EQ(FilesBesideTheExport(), std::set<std::string>{"eksport.txt"});
  }
  EXPECT_TRUE(fs::is_empty(root_ / "cwd"));
  EXPECT_EQ(std::distance(fs::directory_iterator(other), {}), 3);
  EXPECT_EQ(Contents(other / "qsl_manager.txt"), "earlier list");
  EndWithAltK();
}

TEST_F(WindowTest, AltIShowsTheInformationEscapeIsIgnoredClosingEnds) {
  PressKeys(main_, "alt+i");
  EXPECT_EQ(AnswerBox(kInfoCaption, "information"),
            BoxLayout(kInfoCaption,
                      "Program ten służy do konwersji danych wyeksportowanych "
                      "z logu Dorvika\n"
                      "Vardun do formatu ADIF. Konwersja  dokonywana jest pod "
                      "kątem importu\n"
                      "do programu DX4WIN, ale plik w formacie ADIF można "
                      "importować do\n"
                      "większości programów logujących (np. do programu "
                      "Logger).\n"
                      "Informacja o QSL Managerach z pola \"QTH\" zapisywana "
                      "jest w pliku\n"
                      "QSL_MANAGER.TXT - dane te można następnie  zaimportować "
                      "do bazy\n"
                      "QSL Managerów w DX4WIN.\n"
                      "Możliwy jest wybór formatu daty używanej w logu.\n"
                      "\n"
                      "Pelkonv ver. 3.04"));

  PressKeys(main_, "Escape");
  PressKeys(main_, "alt+i");
  EXPECT_FALSE(AnswerBox(kInfoCaption).empty());

  // Closing the main window ends the program as "&Koniec" does.
  CloseWindow(main_);
  EXPECT_EQ(program_->Wait(), 0);
}

// Tab visits the tab stops in their order (the checked radio button of each
// group is its only radio stop; the greyed station's call none), the arrows
// move on from a radio button and check the next, Enter clicks a focused
// button, and a bare letter clicks its button while the focus is on a
// button, in the main window and in the question.
TEST_F(WindowTest, KeyboardMovesAlongTheTabOrder) {
  TypeText(main_, Export());
  PressKeys(main_, "shift+Tab shift+Tab Down Tab Tab Tab Return");
  // RadioButton2 was checked: month first, which the second record's date
  // does not fit, so the question names the order that fits every date.
  const std::string question = WaitForWindow(kWarningCaption);
  ASSERT_FALSE(question.empty());
  EXPECT_EQ(CopyBoxText(question),
            QuestionLayout(
                "Znaleziono 1 problem w rekordach:\n"
                "1 data nie istnieje w kolejności MM-DD-RR (pierwsza w "
                "wierszu 8)\n"
                "\n"
                "wiersz 8: data „13-05-98” nie jest datą kalendarzową w "
                "kolejności MM-DD-RR\n"
                "\n"
                "Wszystkie daty są poprawne w kolejności DD-MM-RR.\n"
                "\n"
                "Żaden plik nie został jeszcze zastąpiony. Zapisać pliki mimo "
                "to, czy przekonwertować eksport jeszcze raz w kolejności "
                "DD-MM-RR?",
                "Użyj DD-MM-RR   Zapisz   Pokaż wszystkie…   Anuluj"));
  // "Zapisz" by its letter: the file as read.
  PressKeys(question, "z");
  EXPECT_EQ(AnswerBox(kSummaryCaption), Summary(3, Adif()));
  EXPECT_NE(Contents(Adif()).find("<qso_date:8>19981205"), std::string::npos);

  PressKeys(main_, "Tab Right Return");
  EXPECT_FALSE(AnswerBox(kInfoCaption).empty());

  PressKeys(main_, "k");
  EXPECT_EQ(program_->Wait(), 0);
}

// Enter on the checked date order's radio button (two Shift+Tabs back from
// the path field, past the target's) starts, as "Start" does; a bare letter
// there does what Alt and the letter do, and one no control has does
// nothing.
TEST_F(WindowTest, EnterOnARadioButtonStartsTheConversion) {
  TypeText(main_, Export());
  PressKeys(main_, "shift+Tab shift+Tab x Return");
  EXPECT_EQ(AnswerBox(kSummaryCaption), Summary(3, Adif()));
  PressKeys(main_, "shift+Tab shift+Tab i");
  EXPECT_FALSE(AnswerBox(kInfoCaption).empty());
  EndWithAltK();
}

// A conversion started with the mouse leaves the focus on the button; after
// it the focus is back in the path field, so typing goes on there.
TEST_F(WindowTest, FocusReturnsToThePathFieldAfterAConversion) {
  TypeText(main_, Export());
  Shell("xdotool mousemove --window " + main_ + " 176 100 click 1");
  EXPECT_EQ(AnswerBox(kSummaryCaption), Summary(3, Adif()));

  TypeText(main_, "x");
  PressKeys(main_, "Return");
  EXPECT_EQ(AnswerBox(kErrorCaption),
            BoxLayout(kErrorCaption, "Plik \"" + Export().string() +
                                         "x\" nie został znaleziony!"));
  EndWithAltK();
}

// An ADIF file that cannot be written: the general error report, then the
// window takes a new conversion.
TEST_F(WindowTest, AFileSystemFailureIsReportedAndTheWindowStaysUsable) {
  fs::create_directory(Adif());
  StartWithPath(Export());
  const std::string report = AnswerBox(kTitle, "failure");
  EXPECT_EQ(report.rfind(BoxLayout(kTitle, "").substr(0, 60), 0), 0u) << report;
  EXPECT_NE(report.find(".\n-----"), std::string::npos) << report;
  EXPECT_FALSE(WindowShown(kSummaryCaption));

  fs::remove(Adif());
  PressKeys(main_, "Return");
  EXPECT_EQ(AnswerBox(kSummaryCaption), Summary(3, Adif()));
  EndWithAltK();
}

TEST_F(WindowTest, ProgressWindowFollowsALargeLog) {
  constexpr int kCopies = 100000;
  MakeLarge(Export(), kCopies);

  // The program runs in short slices and is held still in between, so that
  // the progress window is caught on any machine; its picture is the one of
  // a few slices later, when it has been drawn.
  constexpr int kSightings = 10;
  StartWithPath(Export());
  int sightings = 0;
  std::string geometry;
  for (;;) {
    kill(program_->Pid(), SIGSTOP);
    const std::string progress = FindWindow(kProgressCaption);
    if (!progress.empty()) {
      if (++sightings == 1) {
        geometry = Shell("xdotool getwindowgeometry " + progress);
      }
      Screenshot("root", "progress");
      if (sightings == kSightings) break;
    } else if (sightings > 0 || WindowShown(kWarningCaption)) {
      break;
    }
    kill(program_->Pid(), SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  kill(program_->Pid(), SIGCONT);
  ASSERT_GT(sightings, 0);
  EXPECT_NE(geometry.find("Position: 352,241"), std::string::npos) << geometry;
  EXPECT_NE(geometry.find("Geometry: 295x63"), std::string::npos) << geometry;

  // Every copy after the first repeats the QSOs: the question, asked once
  // the progress window has gone, counts them and lists the first; Enter
  // saves.
  const std::string question = AnswerBox(kWarningCaption);
  EXPECT_FALSE(WindowShown(kProgressCaption));
  EXPECT_NE(question.find("Znaleziono 299 997 problemów w rekordach"),
            std::string::npos)
      << question;
  EXPECT_NE(question.find("\nwiersz 10: to samo QSO (znak, data, godzina, "
                          "pasmo i emisja) co w wierszu 7\n"),
            std::string::npos)
      << question;
  EXPECT_NE(question.find("Zapisz   Pokaż wszystkie…   Anuluj\n"),
            std::string::npos)
      << question;
  EXPECT_EQ(AnswerBox(kSummaryCaption), Summary(3 * kCopies, Adif()));
  EndWithAltK();
}

// The desktop ends the program (SIGTERM) while it converts: it cleans up
// first, so the earlier outputs stand as they were and nothing of the run
// is left; then it ends by that signal.
TEST_F(WindowTest, EndedWhileConvertingLeavesTheEarlierFiles) {
  MakeLarge(Export(), 100000);
  std::ofstream(Adif(), std::ios::binary) << "earlier ADIF";
  std::ofstream(ManagerList(), std::ios::binary) << "earlier list";
  const std::set<std::string> files = FilesBesideTheExport();
  StartWithPath(Export());
  // Held still between short slices until the progress window shows.
  bool caught = false;
  for (int slice = 0; slice < 5000 && !caught; ++slice) {
    kill(program_->Pid(), SIGSTOP);
    caught = !FindWindow(kProgressCaption).empty();
    if (caught) kill(program_->Pid(), SIGTERM);
    kill(program_->Pid(), SIGCONT);
    if (!caught) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(caught);
  EXPECT_EQ(program_->Wait(), 128 + SIGTERM);
  EXPECT_EQ(Contents(Adif()), "earlier ADIF");
  EXPECT_EQ(Contents(ManagerList()), "earlier list");
  EXPECT_EQ(FilesBesideTheExport(), files);
}

// The desktop ends the program (SIGTERM, SIGINT, SIGHUP) while the
// question waits, or the problems window over it: that is "Anuluj": the
// earlier files stand, no hidden file of the run is left, and the program
// ends by that signal (the time it took is printed).
TEST_F(WindowTest, EndedAtTheQuestionCancelsAndEndsByTheSignal) {
  std::string text = Contents(Export());
  text.replace(text.find("    14.025"), 10, "    14.0Z5");
  std::ofstream(Export(), std::ios::binary) << text;
  std::ofstream(Adif(), std::ios::binary) << "earlier ADIF";
  const std::set<std::string> files = FilesBesideTheExport();
  const struct {
    int signal;
    bool list;  // the problems window open over the question
  } cases[] = {
      {SIGTERM, false}, {SIGINT, false}, {SIGHUP, false}, {SIGTERM, true},
      {SIGHUP, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.list ? ", list" : ""));
    StartWithPath(Export());
    const std::string box = WaitForWindow(kWarningCaption);
    ASSERT_FALSE(box.empty());
    if (c.list) {
      PressKeys(box, "alt+w");
      ASSERT_FALSE(
          WaitForWindow(kProblemsCaption + std::string(" eksport.txt")).empty());
    }
    const auto sent = std::chrono::steady_clock::now();
    kill(program_->Pid(), c.signal);
    EXPECT_EQ(program_->Wait(), 128 + c.signal);
    std::printf("ended %.3f s after %s\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                              sent)
                    .count(),
                strsignal(c.signal));
    EXPECT_EQ(Contents(Adif()), "earlier ADIF");
    EXPECT_EQ(FilesBesideTheExport(), files);
    Restart({});
  }
}

// The file dialog opens in the folder of the typed path; Cancel keeps what
// was typed, OK puts the chosen file's full path into the field.
TEST_F(WindowTest, FileDialogStartsInThePathsFolder) {
  const std::string typed = (log_ / "nowy.txt").string();
  TypeText(main_, typed);
  PressKeys(main_, "alt+z");
  std::string dialog = WaitForWindow(kDialogCaption);
  ASSERT_FALSE(dialog.empty());
  PressKeys(dialog, "Escape");
  EXPECT_TRUE(WaitUntilGone(kDialogCaption));
  PressKeys(main_, "Return");
  EXPECT_EQ(AnswerBox(kErrorCaption),
            BoxLayout(kErrorCaption,
                      "Plik \"" + typed + "\" nie został znaleziony!"));

  PressKeys(main_, "alt+z");
  dialog = WaitForWindow(kDialogCaption);
  ASSERT_FALSE(dialog.empty());
  Screenshot(dialog, "file_dialog");
  // The name box starts with its folder selected; a name replaces it.
  TypeText(dialog, "eksport.txt");
  PressKeys(dialog, "Return");
  EXPECT_TRUE(WaitUntilGone(kDialogCaption));
  PressKeys(main_, "Return");
  EXPECT_EQ(AnswerBox(kSummaryCaption), Summary(3, Adif()));
  EndWithAltK();
}

// The dialog opens in the field's folder with the field's name, else in the
// folder last chosen with an empty name box, else in the current directory;
// each time the focus is back in the field afterwards, so Enter converts
// what was chosen.
TEST_F(WindowTest, FileDialogStartsInTheFieldsFolderElseTheLastChosen) {
  fs::copy_file(Export(), root_ / "cwd" / "eksport.txt");
  const struct {
    std::string field;
    // Typed into the dialog before Enter; Enter alone first, which must
    // not choose anything, when the name box starts empty.
    std::string name;
    bool nameBoxEmpty;
    fs::path converted;
  } cases[] = {
      {"", "eksport.txt", false, root_ / "cwd" / "eksport.adi"},
      {Export().string(), "", false, Adif()},
      // After the choice in log/, a bare name: log/ again, not the current
      // directory with the name chosen before.
      {"nowy.txt", "eksport.txt", true, Adif()},
  };
  for (const auto& start : cases) {
    SCOPED_TRACE(start.field);
    fs::remove(start.converted);
    PressKeys(main_, "ctrl+a BackSpace");
    if (!start.field.empty()) TypeText(main_, start.field);
    PressKeys(main_, "alt+z");
    const std::string dialog = WaitForWindow(kDialogCaption);
    ASSERT_FALSE(dialog.empty());
    if (start.nameBoxEmpty) {
      Screenshot(dialog, "file_dialog_last_chosen");
      PressKeys(dialog, "Return");
    }
    if (!start.name.empty()) TypeText(dialog, start.name);
    PressKeys(dialog, "Return");
    EXPECT_TRUE(WaitUntilGone(kDialogCaption));
    PressKeys(main_, "Return");
    EXPECT_EQ(AnswerBox(kSummaryCaption), Summary(3, start.converted));
  }
  EndWithAltK();
}

// A file manager's drop, onto the field or anywhere else on the window, and
// a paste of copied files, all arrive as a text/uri-list: the first local
// file's path replaces the field's text.
TEST_F(WindowTest, ADroppedFilePutsItsPathIntoTheField) {
  const fs::path folder = root_ / "mój log #1";
  fs::create_directories(folder);
  const std::string uriList =
      "# z menedżera plików\r\n"
      "file://" + (root_ / "m%C3%B3j%20log%20%231" / "eksport.txt").string() +
      "\r\nfile://" + Export().string() + "\r\n";
  const std::string paste = "paste";
  const struct {
    std::string where;
    int x, y;
  } drops[] = {
      {"the field", 100, 35},
      {"between the field and the buttons", 200, 68},
      {paste, 0, 0},
  };
  TypeText(main_, "stary tekst");
  for (const auto& drop : drops) {
    SCOPED_TRACE(drop.where);
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy_file(Export(), folder / "eksport.txt");
    if (drop.where == paste) {
      PutOnClipboard(uriList, "text/uri-list");
      PressKeys(main_, "ctrl+v");
    } else {
      EXPECT_TRUE(DropUriList(main_, drop.x, drop.y, uriList));
    }
    if (drop.where == drops[1].where) Screenshot(main_, "dropped_file");
    PressKeys(main_, "Return");
    EXPECT_EQ(AnswerBox(kSummaryCaption), Summary(3, folder / "eksport.adi"));
    PressKeys(main_, "ctrl+a BackSpace");
  }
  EndWithAltK();
}

// "Pelkonv EXPORT" starts with the path in the field; the user still
// chooses the order and starts.
TEST_F(WindowTest, TheArgumentStartsInTheField) {
  const fs::path folder = root_ / "mój log";
  fs::create_directories(folder);
  fs::copy_file(Export(), folder / "eksport.txt");
  Restart({(folder / "eksport.txt").string()});
  Screenshot(main_, "argument");
  EXPECT_TRUE(fs::exists(folder / "eksport.txt"));
  EXPECT_FALSE(fs::exists(folder / "eksport.adi"));
  PressKeys(main_, "Return");
  EXPECT_EQ(AnswerBox(kSummaryCaption), Summary(3, folder / "eksport.adi"));
  EndWithAltK();
}

// Each item of the field's context menu, opened by the Menu key, Shift+F10
// or a right click and chosen by its underlined letter, does what it says.
// Each step starts with "xyz" on the clipboard (reading the field through
// the error box copies that box).
TEST_F(WindowTest, ThePathFieldsContextMenuEditsTheText) {
  const std::string rightClick = "right click";
  const std::string copied = "xyz";
  const struct {
    std::string selection;  // keys that set it first
    std::string open;
    std::string letter;  // the item's
    std::optional<std::string> field;  // checked when set
    std::string clipboard;
  } steps[] = {
      {"End", "Menu", "z", std::nullopt, copied},   // Zaznacz wszystko
      {"", "shift+F10", "k", "abc", "abc"},         // Kopiuj
      {"End", rightClick, "w", "abcxyz", copied},   // Wklej
      {"ctrl+a", "Menu", "t", "", "abcxyz"},        // Wytnij
      {"", "Menu", "c", "abcxyz", copied},          // Cofnij
      {"ctrl+a", "Menu", "u", "", copied},          // Usuń
  };
  TypeText(main_, "abc");
  for (const auto& step : steps) {
    SCOPED_TRACE(step.open + " " + step.letter);
    PutOnClipboard(copied);
    if (!step.selection.empty()) PressKeys(main_, step.selection);
    if (step.open == rightClick) {
      Shell("xdotool mousemove --window " + main_ + " 100 35 click 3");
    } else {
      PressKeys(main_, step.open);
    }
    if (step.letter == "k") Screenshot("root", "context_menu");
    Shell("xdotool key " + step.letter);
    EXPECT_EQ(AwaitClipboard(step.clipboard), step.clipboard);
    if (!step.field) continue;
    EXPECT_EQ(FieldShownByError(),
              BoxLayout(kErrorCaption,
                        step.field->empty()
                            ? "Brak pliku źródłowego!"
                            : "Plik \"" + *step.field +
                                  "\" nie został znaleziony!"));
  }
  EndWithAltK();
}

// A month-first export read day first: the question comes while the earlier
// files stand as they were. Escape and closing the box replace nothing and
// leave nothing behind; "Zapisz" saves what was read; the default, "Użyj
// MM-DD-RR", converts again month first, as pelkonv-cli does when told.
TEST_F(WindowTest, TheQuestionComesBeforeAnythingIsReplaced) {
  const fs::path monthFirst = log_ / "miesiac.txt";
  const fs::path adif = log_ / "miesiac.adi";
  std::string text = Contents(Export());
  for (const auto& [dayFirst, monthFirstDate] :
       {std::pair{"12-05-98", "05-12-98"}, std::pair{"13-05-98", "05-13-98"},
        std::pair{"01-06-98", "06-01-98"}}) {
    text.replace(text.find(dayFirst), 8, monthFirstDate);
  }
  std::ofstream(monthFirst, std::ios::binary) << text;
  const fs::path cli = root_ / "cli";
  fs::create_directories(cli);
  fs::copy_file(monthFirst, cli / "miesiac.txt");
  ASSERT_EQ(Shell(Quoted(PELKONV_CLI) + " -d MM-DD-RR " +
                  Quoted((cli / "miesiac.txt").string()) +
                  " >/dev/null 2>&1; echo $?"),
            "0\n");
  std::ofstream(adif, std::ios::binary) << "earlier ADIF";
  std::ofstream(ManagerList(), std::ios::binary) << "earlier list";

  // Before each answer the problems window opens over the question (by
  // its Alt letter, or by the letter alone while a button has the focus)
  // and closes again, which answers nothing.
  const struct {
    std::string answer;
    int saved;  // QSOs in the summary; 0: none comes
    std::string openList;
    std::string closeList;
  } answers[] = {
      {"Escape", 0, "alt+w", "Escape"},
      {"close", 0, "w", "close"},
      {"alt+z", 3, "alt+w", "Escape"},
      {"Return", 3, "w", "Escape"},
  };
  for (const auto& answer : answers) {
    SCOPED_TRACE(answer.answer);
    const std::string earlier = Contents(adif);
    const std::set<std::string> files = FilesBesideTheExport();
    StartWithPath(monthFirst.string());
    const std::string box = WaitForWindow(kWarningCaption);
    ASSERT_FALSE(box.empty());
    if (answer.answer == "Escape") Screenshot(box, "question");
    PressKeys(box, answer.openList);
    const std::string list = WaitForWindow(kProblemsCaption + std::string(" miesiac.txt"));
    ASSERT_FALSE(list.empty());
    if (answer.closeList == "close") {
      CloseWindow(list);
    } else {
      PressKeys(list, answer.closeList);
    }
    EXPECT_TRUE(WaitUntilGone(kProblemsCaption + std::string(" miesiac.txt")));
    ASSERT_TRUE(WindowShown(kWarningCaption));
    EXPECT_EQ(Contents(adif), earlier);
    EXPECT_EQ(FilesBesideTheExport().count("miesiac.adi"), 1u);
    if (answer.answer == "close") {
      CloseWindow(box);
    } else {
      PressKeys(box, answer.answer);
    }
    EXPECT_TRUE(WaitUntilGone(kWarningCaption));
    if (answer.saved > 0) {
      EXPECT_EQ(AnswerBox(kSummaryCaption), Summary(answer.saved, adif));
      continue;
    }
    // The handler has ended once the window answers again.
    PressKeys(main_, "alt+i");
    EXPECT_FALSE(AnswerBox(kInfoCaption).empty());
    EXPECT_FALSE(WindowShown(kSummaryCaption));
    EXPECT_EQ(Contents(adif), earlier);
    EXPECT_EQ(Contents(ManagerList()), "earlier list");
    EXPECT_EQ(FilesBesideTheExport(), files);
  }
  EXPECT_EQ(Contents(adif), Contents(cli / "miesiac.adi"));
  EXPECT_EQ(Contents(ManagerList()), Contents(cli / "qsl_manager.txt"));
  EndWithAltK();
}

// More rows than the clipboard takes: Ctrl+A, Ctrl+C leave the clipboard
// as it was and offer the whole list as a file, whose default opens the
// save dialog.
TEST_F(WindowTest, CopyingMoreRowsThanTheClipboardTakesOffersAFile) {
  MakeLarge(Export(), 17000);  // 3 duplicates a copy but the first
  StartWithPath(Export());
  const std::string box = WaitForWindow(kWarningCaption);
  ASSERT_FALSE(box.empty());
  PressKeys(box, "alt+w");
  const std::string caption = kProblemsCaption + std::string(" eksport.txt");
  const std::string window = WaitForWindow(caption);
  ASSERT_FALSE(window.empty());
  PutOnClipboard("before");
  PressKeys(window, "ctrl+a ctrl+c");
  const std::string offer = WaitForWindow("Kopiowanie");
  ASSERT_FALSE(offer.empty());
  Screenshot(offer, "copy_offers_a_file");
  EXPECT_EQ(ClipboardText(), "before");
  EXPECT_EQ(CopyBoxText(offer),
            "---------------------------\nKopiowanie\n"
            "---------------------------\n"
            "Zaznaczono 50 997 problemów, a do schowka można skopiować "
            "najwyżej 50 000. Zapisać całą listę do pliku?\n"
            "---------------------------\n"
            "Zapisz listę…   Anuluj\n"
            "---------------------------\n");
  PressKeys(offer, "Return");
  EXPECT_TRUE(WaitUntilGone("Kopiowanie"));
  const std::string dialog = WaitForWindow(kSaveDialogCaption);
  ASSERT_FALSE(dialog.empty());
  PressKeys(dialog, "Escape");
  EXPECT_TRUE(WaitUntilGone(kSaveDialogCaption));
  PressKeys(window, "Escape");
  EXPECT_TRUE(WaitUntilGone(caption));
  PressKeys(box, "alt+a");
  EXPECT_TRUE(WaitUntilGone(kWarningCaption));
  EndWithAltK();
}

// The sample with typical slips, opened as the README shows: named on the
// command line, Enter brings the question with its three kinds and the
// list, and no order to convert again in.
TEST_F(WindowTest, TheSampleWithSlipsBringsTheQuestionAndTheList) {
  const fs::path slips = log_ / "eksport-z-bledami.txt";
  fs::copy_file(fs::path(EXAMPLES_DIR) / "eksport-z-bledami.txt", slips);
  Restart({slips.string()});
  PressKeys(main_, "Return");
  const std::string box = WaitForWindow(kWarningCaption);
  ASSERT_FALSE(box.empty());
  const std::string question = CopyBoxText(box);
  for (const char* line :
       {"Znaleziono 6 problemów w rekordach",
        "\n4 daty nie istnieją w kolejności DD-MM-RR (pierwsza w wierszu 14)\n",
        "\n1 częstotliwość nie leży w żadnym paśmie (pierwsza w wierszu 11)\n",
        "\n1 brak znaku wywoławczego (pierwszy w wierszu 13)\n",
        "\nZapisz   Pokaż wszystkie…   Anuluj\n"}) {
    EXPECT_NE(question.find(line), std::string::npos) << line << question;
  }
  PressKeys(box, "alt+w");
  const std::string caption =
      kProblemsCaption + std::string(" eksport-z-bledami.txt");
  const std::string window = WaitForWindow(caption);
  ASSERT_FALSE(window.empty());
  Screenshot(window, "problems_window_sample_with_slips");
  PressKeys(window, "Escape");
  EXPECT_TRUE(WaitUntilGone(caption));
  PressKeys(box, "Escape");
  EXPECT_TRUE(WaitUntilGone(kWarningCaption));
  EXPECT_EQ(FilesBesideTheExport(),
            (std::set<std::string>{"eksport.txt", "eksport-z-bledami.txt"}));
  EndWithAltK();
}

// The list is optional, the conversion is not: with a temporary folder
// where no file can be made (the kernel's /sys, where not even root makes
// one), a clean export converts, and one with problems gets the question
// without "Pokaż wszystkie…", saying why; its answer still holds.
TEST_F(WindowTest, WithoutATemporaryFileTheQuestionComesWithoutTheList) {
  const char* const earlier = getenv("TMPDIR");
  const std::string kept = earlier != nullptr ? earlier : "";
  setenv("TMPDIR", "/sys", 1);
  Restart({});
  if (earlier != nullptr) {
    setenv("TMPDIR", kept.c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }

  StartWithPath(Export());
  EXPECT_EQ(AnswerBox(kSummaryCaption), Summary(3, Adif()));

  std::string text = Contents(Export());
  text.replace(text.find("13-05-98"), 8, "05-13-98");
  std::ofstream(Export(), std::ios::binary) << text;
  PressKeys(main_, "Return");
  const std::string box = WaitForWindow(kWarningCaption);
  ASSERT_FALSE(box.empty());
  Screenshot(box, "question_without_list");
  const std::string question = CopyBoxText(box);
  EXPECT_NE(question.find("\nListy wszystkich problemów nie można pokazać: "
                          "nie udało się utworzyć pliku tymczasowego w "
                          "folderze „/sys”: brak dostępu.\n"),
            std::string::npos)
      << question;
  EXPECT_NE(question.find("\nUżyj MM-DD-RR   Zapisz   Anuluj\n"),
            std::string::npos)
      << question;
  PressKeys(box, "alt+z");
  EXPECT_TRUE(WaitUntilGone(kWarningCaption));
  EXPECT_EQ(AnswerBox(kSummaryCaption), Summary(3, Adif()));
  EndWithAltK();
}

// The other programs' files: the .adi and the .adx, with the station's call
// in capitals, in the date order chosen apart from the target; a call that
// is none is refused before anything is read. DX4WIN again writes its own
// file.
TEST_F(WindowTest, TheOtherProgramsTargetWritesTheAdxWithTheStationsCall) {
  TypeText(main_, Export());
  PressKeys(main_, "alt+p alt+t");
  TypeText(main_, "sp9 xyz");
  PressKeys(main_, "Return");
  EXPECT_EQ(AnswerBox(kErrorCaption),
            BoxLayout(kErrorCaption,
                      "Znak stacji \"sp9 xyz\" nie jest znakiem wywoławczym!"));
  EXPECT_EQ(FilesBesideTheExport(), std::set<std::string>{"eksport.txt"});

  // The focus is back in the call's field.
  PressKeys(main_, "ctrl+a BackSpace");
  TypeText(main_, "sp9xyz");
  Screenshot(main_, "main_window_other_programs");
  PressKeys(main_, "Return");
  EXPECT_EQ(AnswerBox(kSummaryCaption), Summary(3, Adif()));
  const std::set<std::string> standard = {"eksport.txt", "eksport.adi",
                                          "eksport.adx", "qsl_manager.txt"};
  EXPECT_EQ(FilesBesideTheExport(), standard);
  const std::string adif = Contents(Adif());
  EXPECT_NE(adif.find("<STATION_CALLSIGN:6>SP9XYZ"), std::string::npos);
  EXPECT_NE(adif.find("<QSO_DATE:8>19980513"), std::string::npos);
  EXPECT_NE(Contents(log_ / "eksport.adx").find("SP9XYZ"), std::string::npos);

  PressKeys(main_, "alt+d");
  PressKeys(main_, "alt+s");
  EXPECT_EQ(AnswerBox(kSummaryCaption), Summary(3, Adif()));
  EXPECT_NE(Contents(Adif()).find("<call:6>DL1ABC"), std::string::npos);
  EXPECT_EQ(Contents(Adif()).find("STATION_CALLSIGN"), std::string::npos);
  EndWithAltK();
}

// The problems window lists every problem of the run as pelkonv-cli
// reports them: Ctrl+A and Ctrl+C copy its lines, the kind chosen above
// filters them, the record line below shows the selected problem's columns
// marked, and "Zapisz listę…" saves what pelkonv-cli -c writes on standard
// error, byte for byte. "Zamknij", last in the tab order, returns to the
// question.
TEST_F(WindowTest, TheProblemsWindowListsCopiesFiltersAndSavesEveryProblem) {
  // Line 7's frequency is no number, line 8's date none in DD-MM-RR; the
  // three records again are duplicates, with the same problems.
  const fs::path problems = log_ / "problemy.txt";
  std::string text = Contents(Export());
  text.replace(text.find("    14.025"), 10, "    14.0Z5");
  text.replace(text.find("13-05-98"), 8, "05-13-98");
  std::size_t records = 0;
  for (int line = 0; line < 6; ++line) records = text.find('\n', records) + 1;
  text += text.substr(records);
  std::ofstream(problems, std::ios::binary) << text;
  const fs::path cliReport = root_ / "cli.txt";
  ASSERT_EQ(Shell(Quoted(PELKONV_CLI) + " -c -d DD-MM-RR " +
                  Quoted(problems.string()) + " 2>" +
                  Quoted(cliReport.string()) + "; echo $?"),
            "3\n");
  const std::string report = Contents(cliReport);
  // The problem lines, and those of one kind.
  const auto cliLines = [&report](const std::string& part) {
    std::string lines;
    std::size_t start = 0;
    for (std::size_t end; (end = report.find('\n', start)) != std::string::npos;
         start = end + 1) {
      const std::string line = report.substr(start, end - start + 1);
      if (line.rfind("/", 0) == 0 && line.find(part) != std::string::npos) {
        lines += line;
      }
    }
    return lines;
  };
  const std::string allLines = cliLines("");
  ASSERT_EQ(std::count(allLines.begin(), allLines.end(), '\n'), 7);

  StartWithPath(problems.string());
  const std::string box = WaitForWindow(kWarningCaption);
  ASSERT_FALSE(box.empty());
  PressKeys(box, "alt+w");
  const std::string caption = kProblemsCaption + std::string(" problemy.txt");
  const std::string window = WaitForWindow(caption);
  ASSERT_FALSE(window.empty());
  Screenshot(window, "problems_window");

  // Every row, as pelkonv-cli writes it.
  PressKeys(window, "ctrl+a ctrl+c");
  EXPECT_EQ(AwaitClipboard(cliLines("")), cliLines(""));

  // The record line of the first problem, a frequency's: the ruler, the
  // line and the frequency's columns 17 to 24 marked.
  const std::string ruler =
      "         1         2         3         4         5         6         7"
      "         8\n"
      "123456789012345678901234567890123456789012345678901234567890123456789012"
      "345678901234\n";
  const auto recordLine = [&] {
    PutOnClipboard("nothing yet");
    Shell("xdotool mousemove --window " + window + " 100 360 click 1");
    PressKeys(window, "ctrl+a ctrl+c");
    return AwaitClipboardChange("nothing yet");
  };
  EXPECT_EQ(recordLine(),
            ruler +
                "12-05-98 1234     14.0Z5 DL1ABC      C 599 579 Hans       "
                "Berlin          JO62QM + Y\n"
                "                ^^^^^^^^\n");

  // The dates' kind alone: its two rows, and the record line of the first
  // with the date's columns 1 to 8 marked. From the record line, Tab goes
  // to the kind.
  PressKeys(window, "Tab Down Tab ctrl+a ctrl+c");
  EXPECT_EQ(AwaitClipboard(cliLines(" data ")), cliLines(" data "));
  PressKeys(window, "Home");
  EXPECT_EQ(recordLine(),
            ruler +
                "05-13-98  905      7.040 OK2XYZ      S 59  57  Petr       "
                "V.OK1QSL        JN89AB   N\n"
                "^^^^^^^^\n");
  Screenshot(window, "problems_window_dates");

  // The whole list saved beside the export under the name suggested.
  PressKeys(window, "alt+z");
  const std::string dialog = WaitForWindow(kSaveDialogCaption);
  ASSERT_FALSE(dialog.empty());
  Screenshot(dialog, "save_dialog");
  PressKeys(dialog, "Return");
  EXPECT_TRUE(WaitUntilGone(kSaveDialogCaption));
  const fs::path saved = log_ / "problemy-problemy.txt";
  EXPECT_EQ(Contents(saved), report);

  // The save dialog gives the focus back to the list; Tab goes on along
  // "Kopiuj" and "Zapisz listę…" to "Zamknij", which Enter clicks: back to
  // the question, which still asks, nothing replaced yet.
  PressKeys(window, "Tab Tab Tab Return");
  EXPECT_TRUE(WaitUntilGone(caption));
  ASSERT_TRUE(WindowShown(kWarningCaption));
  EXPECT_FALSE(fs::exists(log_ / "problemy.adi"));
  PressKeys(box, "alt+a");
  EXPECT_TRUE(WaitUntilGone(kWarningCaption));
  EXPECT_EQ(FilesBesideTheExport(),
            (std::set<std::string>{"eksport.txt", "problemy.txt",
                                   "problemy-problemy.txt"}));
  EndWithAltK();
}

}  // namespace

// The real Pelkonv on screens of 96 and 192 dpi: the windows and boxes grow
// with the screen, the controls keep their places, nothing is clipped, and
// message boxes fit the screen.

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "tests/ui/captions.h"
#include "tests/ui/large_export.h"
#include "tests/ui/x_session.h"

namespace {

namespace fs = std::filesystem;

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// A window's place on the screen and its size.
Rect Geometry(const std::string& window) {
  Rect r;
  const std::string text = Shell("xdotool getwindowgeometry " + window);
  const std::size_t position = text.find("Position:");
  const std::size_t geometry = text.find("Geometry:");
  if (position == std::string::npos || geometry == std::string::npos) return r;
  std::sscanf(text.c_str() + position, "Position: %d,%d", &r.x, &r.y);
  std::sscanf(text.c_str() + geometry, "Geometry: %dx%d", &r.w, &r.h);
  return r;
}

Rect ScreenSize() {
  Rect r;
  std::sscanf(Shell("xdotool getdisplaygeometry").c_str(), "%d %d", &r.w,
              &r.h);
  return r;
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

std::string Describe(const Rect& r) {
  return std::to_string(r.w) + "x" + std::to_string(r.h) + "+" +
         std::to_string(r.x) + "+" + std::to_string(r.y);
}

// A screen: Xvfb's size and dpi, the desktop's Xft.dpi (0: none), and the
// factor the windows are expected to grow by.
struct Screen {
  const char* name;
  const char* size;
  int serverDpi;
  int desktopDpi;
  int scale;
};

void PrintTo(const Screen& screen, std::ostream* out) { *out << screen.name; }

const Screen kScreens[] = {
    // Xvfb says 100 dpi of its screens; that is a 96-dpi screen.
    {"96dpi", "1024x768x24", 0, 0, 1},
    {"192dpi", "2560x1600x24", 192, 0, 2},
    {"Xft192dpi", "2560x1600x24", 0, 192, 2},
};

// One run of the program on the screen, the export in its own folder.
class ScalingTest : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    server_ = std::make_unique<XServer>(GetParam().size, GetParam().serverDpi);
    if (GetParam().desktopDpi != 0) SetDesktopDpi(GetParam().desktopDpi);
    root_ = fs::temp_directory_path() /
            ("pelkonv-scaling-" + std::to_string(getpid()) + "-" +
             GetParam().name);
    fs::remove_all(root_);
    fs::create_directories(root_);
    fs::copy_file(fs::path(FIXTURE_DIR) / "eksport.txt", Export());
    program_ = std::make_unique<Process>(PELKONV_BINARY, root_);
    main_ = WaitForWindow(kMainCaption);
    ASSERT_FALSE(main_.empty()) << "no main window";
  }

  void TearDown() override {
    program_.reset();
    server_.reset();
    fs::remove_all(root_);
  }

  fs::path Export() const { return root_ / "eksport.txt"; }
  int S(int pixels) const { return pixels * GetParam().scale; }
  void Click(int x, int y) const {
    Shell("xdotool mousemove --window " + main_ + " " + std::to_string(x) +
          " " + std::to_string(y) + " click 1");
  }
  std::string Shot(const std::string& what) const {
    return what + "_" + GetParam().name;
  }

  // Waits for the box, keeps its picture on the screen, checks that it lies
  // on the screen and closes it.
  void ExpectBoxOnScreen(const std::string& caption,
                         const std::string& screenshot) {
    const std::string box = WaitForWindow(caption);
    ASSERT_FALSE(box.empty()) << caption;
    Screenshot("root", Shot(screenshot));
    const Rect place = Geometry(box);
    EXPECT_TRUE(Inside(place, ScreenSize())) << caption << Describe(place);
    PressKeys(box, "Return");
    EXPECT_TRUE(WaitUntilGone(caption));
  }

  std::unique_ptr<XServer> server_;
  fs::path root_;
  std::unique_ptr<Process> program_;
  std::string main_;
};

// The controls of the main window, in 96-dpi pixels. A framed control's
// left and right edges are its frame (the style may draw a group's frame
// up to frameInset pixels further in), with the window's face just outside.
// A radio button lies on the group's inside, its backdrop: its circle starts
// at its left edge, and inside its right edge (inset pixels in from it) it
// shows what lies just beyond that edge. A button looks inside its right
// edge as inside its left edge. Either way, the caption ends before the
// control does.
struct Control {
  const char* name;
  Rect place;
  bool framed;
  int frameInset;
  int inset;
};

const Control kControls[] = {
    {"Edit1", {24, 24, 273, 21}, true, 0, -1},
    {"Button4 Znajdź", {320, 24, 65, 25}, true, 0, 3},
    {"Button1 Start", {144, 88, 65, 25}, true, 0, 3},
    {"Button3 Koniec", {232, 88, 65, 25}, true, 0, 3},
    {"Button2 Info", {320, 88, 65, 25}, true, 0, 3},
    {"RadioGroup1 Format daty", {24, 56, 97, 73}, true, 1, -1},
    {"RadioButton1 DD-MM-RR", {32, 72, 81, 17}, false, 0, 1},
    {"RadioButton2 MM-DD-RR", {32, 88, 81, 17}, false, 0, 1},
    {"RadioButton3 RR-MM-DD", {32, 104, 81, 17}, false, 0, 1},
    {"RadioGroup2 Program docelowy", {24, 136, 361, 57}, true, 1, -1},
    {"RadioButton4 DX4WIN", {32, 152, 225, 17}, false, 0, 1},
    {"RadioButton5 Inne programy", {32, 168, 225, 17}, false, 0, 1},
};

TEST_P(ScalingTest, ControlsKeepTheirPlacesAndCaptionsFit) {
  const Rect window = Geometry(main_);
  EXPECT_EQ(window.w, S(414));
  EXPECT_EQ(window.h, S(213));
  const std::string shot = Shot("main_window");
  Screenshot(main_, shot);
  // The window's face colour, the desktop's: its top left corner holds no
  // control.
  const std::vector<std::string> face = ColoursIn(shot, S(2), S(2), 1, 1);
  for (const Control& control : kControls) {
    SCOPED_TRACE(control.name);
    const Rect& r = control.place;
    const int left = S(r.x);
    const int right = S(r.x + r.w);
    const int middle = S(r.y + r.h / 2);
    const int top = S(r.y) + S(control.inset);
    const int height = S(r.y + r.h) - S(r.y) - 2 * S(control.inset);
    if (control.framed) {
      const int in = S(control.frameInset);
      EXPECT_EQ(ColoursIn(shot, left - 1, middle, 1, 1), face);
      EXPECT_NE(ColoursIn(shot, left, middle, 1 + in, 1), face);
      EXPECT_NE(ColoursIn(shot, right - 1 - in, middle, 1 + in, 1), face);
      EXPECT_EQ(ColoursIn(shot, right, middle, 1, 1), face);
      if (control.inset > 0) {
        const int inset = S(control.inset);
        EXPECT_EQ(ColoursIn(shot, right - inset, top, 1, height),
                  ColoursIn(shot, left + inset - 1, top, 1, height));
      }
    } else {
      const std::vector<std::string> backdrop =
          ColoursIn(shot, left - 1, middle, 1, 1);
      EXPECT_EQ(backdrop.size(), 1u);
      EXPECT_NE(ColoursIn(shot, left, middle, 1, 1), backdrop);
      EXPECT_EQ(ColoursIn(shot, right - S(control.inset), top, 1, height),
                ColoursIn(shot, right, top, 1, height));
    }
  }

  PressKeys(main_, "alt+i");
  ExpectBoxOnScreen(kInfoCaption, "information");
  // Clicks at the scaled places: MM-DD-RR, which does not fit the fixture's
  // second date (the question comes, and Enter converts again day first),
  // then Start.
  TypeText(main_, Export());
  Click(S(40), S(96));
  Click(S(176), S(100));
  ExpectBoxOnScreen(kWarningCaption, "question");
  ExpectBoxOnScreen(kSummaryCaption, "summary");
  PressKeys(main_, "alt+k");
  EXPECT_EQ(program_->Wait(), 0);
}

// The progress window opens at its designed place, scaled.
TEST_P(ScalingTest, ProgressWindowOpensAtItsScaledPlace) {
  MakeLarge(Export(), 100000);
  TypeText(main_, Export());
  PressKeys(main_, "Return");
  // Held still between short slices until the progress window shows; each
  // slice long enough for the program to get on on a busy machine, under
  // the sanitizers too.
  Rect progress;
  for (int slice = 0; slice < 5000 && progress.w == 0; ++slice) {
    kill(program_->Pid(), SIGSTOP);
    const std::string window = FindWindow(kProgressCaption);
    if (!window.empty()) {
      progress = Geometry(window);
      Screenshot("root", Shot("progress"));
    }
    kill(program_->Pid(), SIGCONT);
    if (progress.w == 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  EXPECT_EQ(Describe(progress),
            Describe({S(352), S(241), S(295), S(63)}));
  program_.reset();
}

INSTANTIATE_TEST_SUITE_P(Screens, ScalingTest, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return info.param.name; });

// The summary for a path longer than the screen is wide: its box wraps the
// path and fits the screen, and Ctrl+C still copies the text whole.
TEST(MessageBoxTest, SummaryForAVeryLongPathFitsTheScreen) {
  const XServer server;
  fs::path folder = fs::temp_directory_path() /
                    ("pelkonv-long-" + std::to_string(getpid()));
  const fs::path root = folder;
  while (folder.string().size() < 230) {
    folder /= "katalog-o-bardzo-dlugiej-nazwie";
  }
  fs::create_directories(folder);
  const fs::path exportPath = folder / "eksport-z-logu-stacji-sp9abc.txt";
  fs::copy_file(fs::path(FIXTURE_DIR) / "eksport.txt", exportPath);
  fs::path adif = exportPath;
  adif.replace_extension(".adi");
  {
    Process program(PELKONV_BINARY, root);
    const std::string main = WaitForWindow(kMainCaption);
    ASSERT_FALSE(main.empty());
    TypeText(main, exportPath.string());
    PressKeys(main, "Return");
    const std::string box = WaitForWindow(kSummaryCaption);
    ASSERT_FALSE(box.empty());
    Screenshot("root", "summary_long_path");
    const Rect place = Geometry(box);
    EXPECT_TRUE(Inside(place, ScreenSize())) << Describe(place);
    EXPECT_EQ(CopyBoxText(box),
              BoxLayout(kSummaryCaption,
                        "3 QSO(s) zapisanych w pliku " + adif.string()));
  }
  fs::remove_all(root);
}

}  // namespace

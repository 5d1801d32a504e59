// Pelkonv on a desktop: under Xvfb with a window manager (icewm), what the
// window manager and the task bar learn from its windows, the windows the
// boxes belong to, maximising, and the icons that installing puts into the
// icon theme.

// gtest first: Xlib's macros (None, Bool) would break its headers.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
// clang-format on
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/ui/captions.h"
#include "tests/ui/x_session.h"

namespace {

namespace fs = std::filesystem;

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

DisplayPtr OpenDisplay() {
  DisplayPtr display(XOpenDisplay(nullptr));
  if (display == nullptr) throw std::runtime_error("no X display");
  return display;
}

// A property's items: bytes for 8-bit properties, 32-bit numbers else
// (which Xlib hands over as longs, sign-extended).
std::vector<unsigned long> Property(Window window, const char* name) {
  const DisplayPtr display = OpenDisplay();
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  if (XGetWindowProperty(display.get(), window,
                         XInternAtom(display.get(), name, False), 0, 1L << 24,
                         False, AnyPropertyType, &type, &format, &count, &left,
                         &data) != Success ||
      data == nullptr) {
    return items;
  }
  for (unsigned long i = 0; i < count; ++i) {
    if (format == 8) {
      items.push_back(data[i]);
    } else if (format == 16) {
      items.push_back(reinterpret_cast<unsigned short*>(data)[i]);
    } else {
      items.push_back(reinterpret_cast<unsigned long*>(data)[i] & 0xffffffffUL);
    }
  }
  XFree(data);
  return items;
}

Window Id(const std::string& window) { return std::stoul(window); }

std::string TextProperty(const std::string& window, const char* name) {
  std::string text;
  for (const unsigned long byte : Property(Id(window), name)) {
    text += static_cast<char>(byte);
  }
  return text;
}

std::vector<std::string> AtomNames(const std::string& window,
                                   const char* name) {
  const DisplayPtr display = OpenDisplay();
  std::vector<std::string> names;
  for (const unsigned long atom : Property(Id(window), name)) {
    char* atomName = XGetAtomName(display.get(), atom);
    names.emplace_back(atomName);
    XFree(atomName);
  }
  return names;
}

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// _NET_WM_ICON's pictures by their size, as ARGB pixels.
std::map<int, std::vector<unsigned long>> WindowIcons(
    const std::string& window) {
  const std::vector<unsigned long> items = Property(Id(window), "_NET_WM_ICON");
  std::map<int, std::vector<unsigned long>> icons;
  for (std::size_t i = 0; i + 2 <= items.size();) {
    const unsigned long width = items[i], height = items[i + 1];
    if (width != height || i + 2 + width * height > items.size()) break;
    icons[static_cast<int>(width)].assign(
        items.begin() + i + 2, items.begin() + i + 2 + width * height);
    i += 2 + width * height;
  }
  return icons;
}

// A rendered PNG icon's pixels as ARGB, read through ImageMagick.
std::vector<unsigned long> RenderedIcon(int size) {
  const std::string rgba =
      Shell("convert " +
            Quoted(std::string(RENDERED_ICONS) + "/pelkonv-" +
                   std::to_string(size) + ".png") +
            " rgba:-");
  std::vector<unsigned long> pixels;
  for (std::size_t i = 0; i + 4 <= rgba.size(); i += 4) {
    const auto byte = [&](std::size_t k) {
      return static_cast<unsigned long>(
          static_cast<unsigned char>(rgba[i + k]));
    };
    pixels.push_back(byte(3) << 24 | byte(0) << 16 | byte(1) << 8 | byte(2));
  }
  return pixels;
}

// The icon must be the SVG's rendering at every size.
void ExpectProgramIcon(const std::string& window) {
  const auto icons = WindowIcons(window);
  std::vector<int> sizes;
  for (const auto& [size, pixels] : icons) sizes.push_back(size);
  EXPECT_EQ(sizes,
            std::vector<int>(std::begin(kIconSizes), std::end(kIconSizes)));
  for (const auto& [size, pixels] : icons) {
    EXPECT_EQ(pixels, RenderedIcon(size)) << size << " px";
  }
}

struct Geometry {
  int x = 0, y = 0, width = 0, height = 0;
};

// The window's place and size on the screen, its client area's.
Geometry WindowGeometry(const std::string& window) {
  const DisplayPtr display = OpenDisplay();
  XWindowAttributes attributes{};
  XGetWindowAttributes(display.get(), Id(window), &attributes);
  Window child = None;
  Geometry geometry;
  XTranslateCoordinates(display.get(), Id(window),
                        DefaultRootWindow(display.get()), 0, 0, &geometry.x,
                        &geometry.y, &child);
  geometry.width = attributes.width;
  geometry.height = attributes.height;
  return geometry;
}

// Asks the window manager to maximise the window, as its button does.
void Maximise(const std::string& window) {
  const DisplayPtr display = OpenDisplay();
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = Id(window);
  event.xclient.message_type =
      XInternAtom(display.get(), "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;  // add
  event.xclient.data.l[1] = static_cast<long>(
      XInternAtom(display.get(), "_NET_WM_STATE_MAXIMIZED_VERT", False));
  event.xclient.data.l[2] = static_cast<long>(
      XInternAtom(display.get(), "_NET_WM_STATE_MAXIMIZED_HORZ", False));
  event.xclient.data.l[3] = 1;  // from an application
  XSendEvent(display.get(), DefaultRootWindow(display.get()), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display.get());
}

// Waits until the condition holds; false when it does not in a generous
// time.
template <class Condition>
bool WaitUntil(Condition condition) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

class DesktopTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    server_ = new XServer;
    windowManager_ = new Process("/usr/bin/icewm", fs::temp_directory_path());
    // The window manager is up when it names its check window.
    WaitUntil([] {
      return !Property(DefaultRootWindow(OpenDisplay().get()),
                       "_NET_SUPPORTING_WM_CHECK")
                  .empty();
    });
  }
  static void TearDownTestSuite() {
    delete windowManager_;
    windowManager_ = nullptr;
    delete server_;
    server_ = nullptr;
  }

  void SetUp() override {
    program_ =
        std::make_unique<Process>(PELKONV_BINARY, fs::temp_directory_path());
    main_ = WaitForWindow(kMainCaption);
    ASSERT_FALSE(main_.empty()) << "no main window";
  }

  void TearDown() override { program_.reset(); }

  void EndWithAltK() {
    PressKeys(main_, "alt+k");
    EXPECT_EQ(program_->Wait(), 0);
  }

  static XServer* server_;
  static Process* windowManager_;
  std::unique_ptr<Process> program_;
  std::string main_;
};

XServer* DesktopTest::server_ = nullptr;
Process* DesktopTest::windowManager_ = nullptr;

// The task bar shows the program's title and icon; the desktop entry names
// the windows' class.
TEST_F(DesktopTest, WindowsCarryTheProgramsIconTitleAndClass) {
  const std::string windowClass = std::string(kTitle) + '\0' + kTitle + '\0';
  EXPECT_EQ(TextProperty(main_, "WM_CLASS"), windowClass);
  EXPECT_EQ(TextProperty(main_, "_NET_WM_ICON_NAME"), kTitle);
  EXPECT_EQ(TextProperty(main_, "_NET_WM_NAME"), kMainCaption);
  ExpectProgramIcon(main_);

  std::ifstream entry(std::string(SOURCE_DIR) + "/desktop/pelkonv.desktop");
  std::string line, wmClass;
  while (std::getline(entry, line)) {
    if (line.rfind("StartupWMClass=", 0) == 0) wmClass = line.substr(15);
  }
  EXPECT_EQ(wmClass, kTitle);

  PressKeys(main_, "alt+i");
  const std::string box = WaitForWindow(kInfoCaption);
  ASSERT_FALSE(box.empty());
  EXPECT_EQ(TextProperty(box, "WM_CLASS"), windowClass);
  ExpectProgramIcon(box);
  Screenshot("root", "desktop_info_box");
  PressKeys(box, "Return");
  EXPECT_TRUE(WaitUntilGone(kInfoCaption));
  EndWithAltK();
}

// The border cannot be dragged, yet the window can be maximised: it grows,
// and its controls stay where they were.
TEST_F(DesktopTest, MaximisingKeepsTheControlsInPlace) {
  const std::vector<std::string> actions =
      AtomNames(main_, "_NET_WM_ALLOWED_ACTIONS");
  EXPECT_TRUE(Contains(actions, "_NET_WM_ACTION_MAXIMIZE_HORZ"));
  EXPECT_TRUE(Contains(actions, "_NET_WM_ACTION_MAXIMIZE_VERT"));
  EXPECT_FALSE(Contains(actions, "_NET_WM_ACTION_RESIZE"));

  // A drag at the frame's bottom right corner, where a resizable window's
  // handle is, leaves the size alone.
  const Geometry designed = WindowGeometry(main_);
  EXPECT_EQ(designed.width, 414);
  EXPECT_EQ(designed.height, 213);
  const std::vector<unsigned long> frame =
      Property(Id(main_), "_NET_FRAME_EXTENTS");  // left, right, top, bottom
  ASSERT_EQ(frame.size(), 4u);
  const int cornerX =
      designed.x + designed.width + static_cast<int>(frame[1]) - 1;
  const int cornerY =
      designed.y + designed.height + static_cast<int>(frame[3]) - 1;
  Shell("xdotool mousemove " + std::to_string(cornerX) + " " +
        std::to_string(cornerY) + " mousedown 1 mousemove_relative 40 30 " +
        "mousemove_relative 40 30 mouseup 1");
  EXPECT_EQ(WindowGeometry(main_).width, 414);
  EXPECT_EQ(WindowGeometry(main_).height, 213);

  Maximise(main_);
  EXPECT_TRUE(WaitUntil([&] {
    const Geometry now = WindowGeometry(main_);
    return now.width > 900 && now.height > 600;
  }));
  Screenshot("root", "desktop_maximised");
  // "&Info" at its designed place: 320, 88, 65 by 25.
  Shell("xdotool mousemove --window " + main_ + " 352 100 click 1");
  const std::string box = WaitForWindow(kInfoCaption);
  ASSERT_FALSE(box.empty()) << "Info is no longer at its place";
  PressKeys(box, "Return");
  EXPECT_TRUE(WaitUntilGone(kInfoCaption));
  EndWithAltK();
}

// The boxes after a conversion belong to the main window, which stays, not
// to the progress window, which is gone by then.
TEST_F(DesktopTest, BoxesAfterAConversionBelongToTheMainWindow) {
  const fs::path folder = fs::temp_directory_path() /
                          ("pelkonv-desktop-" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path exportPath = folder / "eksport.txt";
  fs::copy_file(fs::path(FIXTURE_DIR) / "eksport.txt", exportPath,
                fs::copy_options::overwrite_existing);
  TypeText(main_, exportPath.string());
  PressKeys(main_, "Return");
  const std::string box = WaitForWindow(kSummaryCaption);
  ASSERT_FALSE(box.empty());
  EXPECT_EQ(Property(Id(box), "WM_TRANSIENT_FOR"),
            std::vector<unsigned long>{Id(main_)});
  PressKeys(box, "Return");
  EXPECT_TRUE(WaitUntilGone(kSummaryCaption));
  EndWithAltK();
  fs::remove_all(folder);
}

// Installing puts the icon at every size into the hicolor theme.
TEST(DesktopInstallTest, IconsGoIntoTheIconTheme) {
  const fs::path prefix = fs::temp_directory_path() /
                          ("pelkonv-install-" + std::to_string(getpid()));
  Shell("cmake --install " + Quoted(BUILD_DIR) + " --prefix " +
        Quoted(prefix.string()) + " >/dev/null 2>&1");
  for (const int size : kIconSizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const fs::path icon =
        prefix / "share/icons/hicolor" / name / "apps/pelkonv.png";
    EXPECT_EQ(Shell("identify -format %wx%h " + Quoted(icon.string()) +
                    " 2>/dev/null"),
              name);
  }
  EXPECT_TRUE(
      fs::exists(prefix / "share/icons/hicolor/scalable/apps/pelkonv.svg"));
  fs::remove_all(prefix);
}

}  // namespace

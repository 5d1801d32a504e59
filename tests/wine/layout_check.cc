// Checks the layout of a window of another program, as the screen shows
// it:
//   layout_check.exe CAPTION CLIENT_WIDTH CLIENT_HEIGHT [LEFT TOP]
// Prints the window's place, its client size, and each control's rectangle
// in the client area and caption's size in the dialog font at the screen's
// dpi (a control's own font is the other process's, out of reach); exits
// with 1 when the client size (or the window's place, when given) differs,
// a control reaches outside the client area, or a caption needs more room
// than its control gives it.
//   layout_check.exe --box CAPTION LINES
// Checks a message box's text instead: it has LINES lines, and each lies
// whole in its control, measured in the system's message font, so that none
// is wrapped.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

int problems = 0;

std::string Utf8(const std::wstring& text) {
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr,
                                         0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, utf8.data(), size,
                        nullptr, nullptr);
  utf8.resize(static_cast<std::size_t>(size > 0 ? size - 1 : 0));
  return utf8;
}

// The system's dialog font, 8 points at the screen's dpi.
HFONT DialogFont() {
  static const HFONT font = [] {
    LOGFONTW face = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof face, &face);
    const HDC screen = ::GetDC(nullptr);
    face.lfHeight = -::MulDiv(8, ::GetDeviceCaps(screen, LOGPIXELSY), 72);
    face.lfWidth = 0;
    ::ReleaseDC(nullptr, screen);
    return ::CreateFontIndirectW(&face);
  }();
  return font;
}

// The caption without its "&" marks, measured in the dialog font.
SIZE CaptionSize(HWND control, std::wstring& caption) {
  wchar_t text[256] = {};
  ::GetWindowTextW(control, text, 256);
  for (const wchar_t* c = text; *c != L'\0'; ++c) {
    if (*c != L'&') caption += *c;
  }
  const HDC context = ::GetDC(control);
  const HGDIOBJ previous = ::SelectObject(context, DialogFont());
  SIZE size = {};
  ::GetTextExtentPoint32W(context, caption.c_str(),
                          static_cast<int>(caption.size()), &size);
  ::SelectObject(context, previous);
  ::ReleaseDC(control, context);
  return size;
}

// The room a control of this class and style leaves for its caption.
SIZE CaptionRoom(HWND control, const RECT& place) {
  wchar_t name[64] = {};
  ::GetClassNameW(control, name, 64);
  const LONG style = ::GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
  const int edge = ::GetSystemMetrics(SM_CXEDGE);
  const int check = ::GetSystemMetrics(SM_CXMENUCHECK);
  SIZE room = {place.right - place.left, place.bottom - place.top};
  if (::lstrcmpiW(name, L"Button") == 0) {
    if (style == BS_GROUPBOX) {
      room.cx -= 2 * check;
    } else if (style == BS_AUTORADIOBUTTON) {
      room.cx -= check + edge;
    } else {
      room.cx -= 4 * edge;
      room.cy -= 2 * edge;
    }
  } else if (::lstrcmpiW(name, L"Edit") == 0) {
    room.cx = room.cy = 0x7fff;
  }
  return room;
}

struct Window {
  HWND handle;
  RECT client;
};

BOOL CALLBACK CheckControl(HWND control, LPARAM windowParam) {
  const auto* window = reinterpret_cast<const Window*>(windowParam);
  RECT place = {};
  ::GetWindowRect(control, &place);
  ::MapWindowPoints(nullptr, window->handle, reinterpret_cast<POINT*>(&place),
                    2);
  std::wstring caption;
  const SIZE text = CaptionSize(control, caption);
  const SIZE room = CaptionRoom(control, place);
  const bool inside = place.left >= 0 && place.top >= 0 &&
                      place.right <= window->client.right &&
                      place.bottom <= window->client.bottom;
  const bool fits = text.cx <= room.cx && text.cy <= room.cy;
  std::printf("%-24s %4ld %4ld %4ld %4ld  caption %3ldx%-3ld room %3ldx%-3ld%s%s\n",
              Utf8(caption).c_str(), place.left, place.top,
              place.right - place.left, place.bottom - place.top, text.cx,
              text.cy, room.cx, room.cy, inside ? "" : "  OUTSIDE",
              fits ? "" : "  CLIPPED");
  if (!inside || !fits) ++problems;
  return TRUE;
}

// The message font at the screen's dpi.
HFONT MessageFont() {
  NONCLIENTMETRICSW metrics = {};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics,
                          0);
  return ::CreateFontIndirectW(&metrics.lfMessageFont);
}

struct Box {
  HWND handle;
  RECT client;
  int lines;  // in the text control, found so far
};

// The text control of a box: a static control other than the icon.
BOOL CALLBACK CheckBoxText(HWND control, LPARAM boxParam) {
  auto* box = reinterpret_cast<Box*>(boxParam);
  wchar_t name[64] = {};
  ::GetClassNameW(control, name, 64);
  if (::lstrcmpiW(name, L"Static") != 0 ||
      (::GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
    return TRUE;
  }
  wchar_t text[4096] = {};
  ::GetWindowTextW(control, text, 4096);
  RECT place = {};
  ::GetWindowRect(control, &place);
  ::MapWindowPoints(nullptr, box->handle, reinterpret_cast<POINT*>(&place), 2);
  const HDC context = ::GetDC(control);
  const HFONT font = MessageFont();
  const HGDIOBJ previous = ::SelectObject(context, font);
  TEXTMETRICW metrics = {};
  ::GetTextMetricsW(context, &metrics);
  std::wstring all = text;
  int height = 0;
  for (std::size_t start = 0; start <= all.size();) {
    std::size_t end = all.find(L'\n', start);
    if (end == std::wstring::npos) end = all.size();
    std::wstring line = all.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    SIZE size = {};
    ::GetTextExtentPoint32W(context, line.c_str(),
                            static_cast<int>(line.size()), &size);
    const bool whole = size.cx <= place.right - place.left;
    std::printf("line %2d %4ld px of %4ld%s  %s\n", ++box->lines, size.cx,
                place.right - place.left, whole ? "" : "  WRAPPED",
                Utf8(line).c_str());
    if (!whole) ++problems;
    height += metrics.tmHeight;
    start = end + 1;
  }
  ::SelectObject(context, previous);
  ::DeleteObject(font);
  ::ReleaseDC(control, context);
  const bool inside = place.left >= 0 && place.top >= 0 &&
                      place.right <= box->client.right &&
                      place.bottom <= box->client.bottom;
  std::printf("text at %ld,%ld, %ldx%ld, lines %d px high%s\n", place.left,
              place.top, place.right - place.left, place.bottom - place.top,
              height, inside ? "" : "  OUTSIDE");
  if (!inside || height > place.bottom - place.top) ++problems;
  return TRUE;
}

int CheckBox(const wchar_t* caption, int lines) {
  Box box = {::FindWindowW(nullptr, caption), {}, 0};
  if (box.handle == nullptr) {
    std::printf("no window %s\n", Utf8(caption).c_str());
    return 1;
  }
  ::GetClientRect(box.handle, &box.client);
  ::EnumChildWindows(box.handle, CheckBoxText, reinterpret_cast<LPARAM>(&box));
  if (box.lines != lines) {
    std::printf("expected %d lines\n", lines);
    ++problems;
  }
  return problems == 0 ? 0 : 1;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  // The coordinates as the screen has them.
  ::SetProcessDPIAware();
  if (argc == 4 && std::wstring(argv[1]) == L"--box") {
    return CheckBox(argv[2], static_cast<int>(std::wcstol(argv[3], nullptr, 10)));
  }
  if (argc != 4 && argc != 6) {
    std::fprintf(stderr,
                 "usage: layout_check CAPTION WIDTH HEIGHT [LEFT TOP]\n"
                 "       layout_check --box CAPTION LINES\n");
    return 2;
  }
  Window window = {::FindWindowW(nullptr, argv[1]), {}};
  if (window.handle == nullptr) {
    std::printf("no window %s\n", Utf8(argv[1]).c_str());
    return 1;
  }
  ::GetClientRect(window.handle, &window.client);
  RECT place = {};
  ::GetWindowRect(window.handle, &place);
  const HDC screen = ::GetDC(nullptr);
  std::printf("dpi %d, window at %ld,%ld, client area %ldx%ld\n",
              ::GetDeviceCaps(screen, LOGPIXELSY), place.left, place.top,
              window.client.right, window.client.bottom);
  ::ReleaseDC(nullptr, screen);
  if (window.client.right != std::wcstol(argv[2], nullptr, 10) ||
      window.client.bottom != std::wcstol(argv[3], nullptr, 10)) {
    std::printf("expected client area %sx%s\n", Utf8(argv[2]).c_str(),
                Utf8(argv[3]).c_str());
    ++problems;
  }
  if (argc == 6 && (place.left != std::wcstol(argv[4], nullptr, 10) ||
                    place.top != std::wcstol(argv[5], nullptr, 10))) {
    std::printf("expected the window at %s,%s\n", Utf8(argv[4]).c_str(),
                Utf8(argv[5]).c_str());
    ++problems;
  }
  ::EnumChildWindows(window.handle, CheckControl,
                     reinterpret_cast<LPARAM>(&window));
  return problems == 0 ? 0 : 1;
}

// Qt's key codes as the virtual-key codes that the forms' OnKeyDown takes,
// the codes Windows gives every key: letters as capitals and digits keep
// their characters' codes, the other keys are looked up.

#include <QKeyEvent>

#include <algorithm>
#include <iterator>

#include "ui/vcl/qt/handles.h"

namespace {

constexpr struct {
  int qt;
  unsigned short virtualKey;
} kVirtualKeys[] = {
    {Qt::Key_Backspace, 0x08},  // VK_BACK
    {Qt::Key_Tab, 0x09},        // VK_TAB
    {Qt::Key_Backtab, 0x09},    // Shift+Tab
    {Qt::Key_Clear, 0x0C},      // VK_CLEAR
    {Qt::Key_Return, 0x0D},     // VK_RETURN
    {Qt::Key_Enter, 0x0D},      // the keypad's Enter
    {Qt::Key_Shift, 0x10},      // VK_SHIFT
    {Qt::Key_Control, 0x11},    // VK_CONTROL
    {Qt::Key_Alt, 0x12},        // VK_MENU
    {Qt::Key_Pause, 0x13},      // VK_PAUSE
    {Qt::Key_CapsLock, 0x14},   // VK_CAPITAL
    {Qt::Key_Escape, 0x1B},     // VK_ESCAPE
    {Qt::Key_Space, 0x20},      // VK_SPACE
    {Qt::Key_PageUp, 0x21},     // VK_PRIOR
    {Qt::Key_PageDown, 0x22},   // VK_NEXT
    {Qt::Key_End, 0x23},        // VK_END
    {Qt::Key_Home, 0x24},       // VK_HOME
    {Qt::Key_Left, 0x25},       // VK_LEFT
    {Qt::Key_Up, 0x26},         // VK_UP
    {Qt::Key_Right, 0x27},      // VK_RIGHT
    {Qt::Key_Down, 0x28},       // VK_DOWN
    {Qt::Key_Print, 0x2C},      // VK_SNAPSHOT
    {Qt::Key_Insert, 0x2D},     // VK_INSERT
    {Qt::Key_Delete, 0x2E},     // VK_DELETE
    {Qt::Key_Help, 0x2F},       // VK_HELP
    {Qt::Key_Meta, 0x5B},       // VK_LWIN
    {Qt::Key_Menu, 0x5D},       // VK_APPS
    {Qt::Key_NumLock, 0x90},    // VK_NUMLOCK
    {Qt::Key_ScrollLock, 0x91}, // VK_SCROLL
    {Qt::Key_Semicolon, 0xBA},  // VK_OEM_1
    {Qt::Key_Plus, 0xBB},       // VK_OEM_PLUS
    {Qt::Key_Equal, 0xBB},
    {Qt::Key_Comma, 0xBC},      // VK_OEM_COMMA
    {Qt::Key_Minus, 0xBD},      // VK_OEM_MINUS
    {Qt::Key_Period, 0xBE},     // VK_OEM_PERIOD
    {Qt::Key_Slash, 0xBF},      // VK_OEM_2
    {Qt::Key_QuoteLeft, 0xC0},  // VK_OEM_3
    {Qt::Key_BracketLeft, 0xDB},   // VK_OEM_4
    {Qt::Key_Backslash, 0xDC},     // VK_OEM_5
    {Qt::Key_BracketRight, 0xDD},  // VK_OEM_6
    {Qt::Key_Apostrophe, 0xDE},    // VK_OEM_7
};

// F1 to F24: VK_F1 (0x70) on.
constexpr unsigned short kFirstFunctionKey = 0x70;

}  // namespace

unsigned short VirtualKey(const QKeyEvent& event) {
  const int key = event.key();
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) ||
      (key >= Qt::Key_0 && key <= Qt::Key_9)) {
    return static_cast<unsigned short>(key);
  }
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
    return static_cast<unsigned short>(kFirstFunctionKey + (key - Qt::Key_F1));
  }
  const auto* const row =
      std::find_if(std::begin(kVirtualKeys), std::end(kVirtualKeys),
                   [key](const auto& entry) { return entry.qt == key; });
  return row != std::end(kVirtualKeys) ? row->virtualKey : 0;
}

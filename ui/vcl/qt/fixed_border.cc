// A form's border on X11: fixed, yet with the maximise button. Qt offers a
// fixed window without maximise or a resizable one, so the form has only a
// minimum size and its Motif window-manager hints are written over Qt's:
// every function and decoration but resizing and its handles. Elsewhere
// (Wayland) the window manager's own rules stand.

// Qt first: Xlib's macros (None, Bool, Status) would break its headers.
#include <QGuiApplication>

#include "ui/vcl/qt/handles.h"
// clang-format off
#include <X11/Xlib.h>
// clang-format on

namespace {

// The fields of _MOTIF_WM_HINTS and their bits.
enum MotifField {
  kFlags,
  kFunctions,
  kDecorations,
  kInputMode,
  kStatus,
  kCount
};
constexpr long kHintsFunctions = 1L << 0;
constexpr long kHintsDecorations = 1L << 1;
// With "all" set, the other bits of a field take away what they name.
constexpr long kFunctionAll = 1L << 0;
constexpr long kFunctionResize = 1L << 1;
constexpr long kDecorationAll = 1L << 0;
constexpr long kDecorationResizeHandles = 1L << 2;

}  // namespace

void FixBorder(QWidget& window) {
  const auto* x11 =
      qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr) return;
  Display* display = x11->display();
  long hints[kCount] = {};
  hints[kFlags] = kHintsFunctions | kHintsDecorations;
  hints[kFunctions] = kFunctionAll | kFunctionResize;
  hints[kDecorations] = kDecorationAll | kDecorationResizeHandles;
  const Atom atom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(display, static_cast<Window>(window.winId()), atom, atom, 32,
                  PropModeReplace, reinterpret_cast<unsigned char*>(hints),
                  kCount);
  XFlush(display);
}

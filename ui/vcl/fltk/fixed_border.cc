// A form's border on X11: fixed, yet with the maximise button. FLTK offers a
// fixed window without maximise or a resizable one, so the form is shown
// with only a minimum size and its Motif window-manager hints are written
// over FLTK's as it shows; window managers follow changes of those hints.
// (Holding the server for them until the window manager takes the window
// would freeze the whole display while the program stands still, stopped
// in a debugger for one.)

#include <FL/x.H>

#include "ui/vcl/fltk/handles.h"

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

// Every function and decoration but resizing and its handles.
void WriteMotifHints(Window window) {
  long hints[kCount] = {};
  hints[kFlags] = kHintsFunctions | kHintsDecorations;
  hints[kFunctions] = kFunctionAll | kFunctionResize;
  hints[kDecorations] = kDecorationAll | kDecorationResizeHandles;
  const Atom atom = XInternAtom(fl_display, "_MOTIF_WM_HINTS", False);
  XChangeProperty(fl_display, window, atom, atom, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(hints), kCount);
}

}  // namespace

void ShowWithFixedBorder(Fl_Window& window) {
  const bool first = !window.shown();
  window.show();
  if (first) WriteMotifHints(fl_xid(&window));
}

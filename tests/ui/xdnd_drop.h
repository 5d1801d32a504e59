#ifndef PELKONV_TESTS_UI_XDND_DROP_H_
#define PELKONV_TESTS_UI_XDND_DROP_H_

// A file manager's drop: the XDND protocol's source side, on the display
// in DISPLAY.

#include <string>

// Drops uriList (a text/uri-list) onto window at x, y of its own
// coordinates. True when the window accepted the drop and has finished
// reading it.
bool DropUriList(const std::string& window, int x, int y,
                 const std::string& uriList);

#endif  // PELKONV_TESTS_UI_XDND_DROP_H_

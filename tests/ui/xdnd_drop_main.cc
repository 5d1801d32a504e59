// Drops a text/uri-list onto a window, as a file manager does:
//   pelkonv_xdnd_drop WINDOW X Y URI_LIST
// X, Y in the window's own coordinates. Exits with 0 when the window
// accepted the drop and finished reading it, 1 when not, 2 on a wrong
// command line.

#include <cstdio>
#include <string>

#include "tests/ui/xdnd_drop.h"

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fputs("usage: pelkonv_xdnd_drop WINDOW X Y URI_LIST\n", stderr);
    return 2;
  }
  try {
    return DropUriList(argv[1], std::stoi(argv[2]), std::stoi(argv[3]),
                       argv[4])
               ? 0
               : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "pelkonv_xdnd_drop: %s\n", error.what());
    return 2;
  }
}

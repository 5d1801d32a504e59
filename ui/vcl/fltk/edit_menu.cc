/*
 * Builds a text field's context menu from a table and runs the command chosen. Each row of
 * kCommands joins a label to a test, which decides whether the item is greyed, and to an action.
 * ShowEditMenu asks the tests before the menu opens.
 */
#include "ui/vcl/fltk/edit_menu.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>

#include <iterator>

namespace {

bool Always(const Fl_Input& /*input*/) { return true; }
bool HasSelection(const Fl_Input& input) {
  return input.position() != input.mark();
}
bool ClipboardHasText(const Fl_Input& /*input*/) {
  return Fl::clipboard_contains(Fl::clipboard_plain_text) != 0;
}
bool HasText(const Fl_Input& input) { return input.size() > 0; }

void Undo(Fl_Input& input) { input.undo(); }
void Cut(Fl_Input& input) {
  // cut() only deletes the selection, so the copy to the clipboard has to come first.
  input.copy(1);
  input.cut();
}
void Copy(Fl_Input& input) { input.copy(1); }
void Paste(Fl_Input& input) { Fl::paste(input, 1); }
void Delete(Fl_Input& input) { input.cut(); }
void SelectAll(Fl_Input& input) { input.position(input.size(), 0); }

// Each label's "&" underlines the letter that chooses it while the menu is
// open.
struct EditCommand {
  const char* label;
  bool (*enabled)(const Fl_Input& input);
  void (*run)(Fl_Input& input);
  bool dividerAfter;
};
const EditCommand kCommands[] = {
    {"&Cofnij", Always, Undo, true},
    {"Wy&tnij", HasSelection, Cut, false},
    {"&Kopiuj", HasSelection, Copy, false},
    {"&Wklej", ClipboardHasText, Paste, false},
    {"&Usuń", HasSelection, Delete, true},
    {"&Zaznacz wszystko", HasText, SelectAll, false},
};

}  // namespace

void ShowEditMenu(Fl_Input& input, int x, int y) {
  // The items, then the zeroed item that ends a menu.
  Fl_Menu_Item items[std::size(kCommands) + 1] = {};
  for (std::size_t i = 0; i < std::size(kCommands); ++i) {
    const EditCommand& command = kCommands[i];
    items[i].label(command.label);
    if (!command.enabled(input)) items[i].flags |= FL_MENU_INACTIVE;
    if (command.dividerAfter) items[i].flags |= FL_MENU_DIVIDER;
  }
  const Fl_Menu_Item* chosen = items[0].popup(x, y);
  if (chosen == nullptr) return;
  // The items stand in the order of kCommands, so the distance from the first item is the row:
  // "&Wklej" at items + 3 runs kCommands[3], Paste.
  kCommands[chosen - items].run(input);
}

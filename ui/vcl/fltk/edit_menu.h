#ifndef PELKONV_UI_VCL_FLTK_EDIT_MENU_H_
#define PELKONV_UI_VCL_FLTK_EDIT_MENU_H_

// A text field's context menu, with the commands of a Windows edit control
// in Polish: undo, cut, copy, paste, delete, select all. A command that has
// nothing to act on is greyed.

#include <FL/Fl_Input.H>

// Opens the menu at x, y of the field's window, runs the command chosen
// and returns when the menu has closed.
void ShowEditMenu(Fl_Input& input, int x, int y);

#endif  // PELKONV_UI_VCL_FLTK_EDIT_MENU_H_

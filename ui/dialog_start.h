#ifndef PELKONV_UI_DIALOG_START_H_
#define PELKONV_UI_DIALOG_START_H_

#include <string>

// Where the file dialog opens, and the name it offers there. Paths are
// bytes as the path field holds them (UTF-8 on Windows).
struct TDialogStart {
  std::string Folder;  // an existing folder, in full
  std::string Name;    // the name box's text; empty or a name in Folder
};

// In the folder of the path in the field, with its name, when that folder
// exists; else in the folder last chosen (empty: none), or else the current
// directory, with the field's name only when it names a file there. Where
// the current directory is the program's own folder (as a Windows shortcut
// or a double click in Program Files starts it), the user's documents folder
// stands for it, when it exists.
TDialogStart DialogStart(const std::string& FieldText,
                         const std::string& LastChosenFolder,
                         const std::string& ProgramFolder,
                         const std::string& DocumentsFolder);

#endif  // PELKONV_UI_DIALOG_START_H_

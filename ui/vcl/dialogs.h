#ifndef PELKONV_UI_VCL_DIALOGS_H_
#define PELKONV_UI_VCL_DIALOGS_H_

#include <string>

#include "ui/vcl/classes.h"

// The platform's modal dialog for choosing one file to open. A typed name
// need not exist.
class TOpenDialog : public TComponent {
 public:
  explicit TOpenDialog(TComponent* Owner);

  // Pairs of description and pattern, all separated by "|", e.g.
  // "TXT file (*.TXT)|*.TXT|All files (*.*)|*.*". Patterns ignore letter
  // case; "*.*" matches every name.
  std::string Filter;
  // 1-based index of the pair in use when the dialog opens.
  int FilterIndex = 1;
  // The folder the dialog opens in; empty: the current directory.
  std::string InitialDir;
  // The chosen file's full path after OK; its name fills the name box when
  // the dialog opens.
  std::string FileName;

  // Runs the dialog; true when the user confirmed a file.
  bool Execute();
};

// The platform's modal dialog for choosing the name of a file to write;
// it asks before an existing file is replaced.
class TSaveDialog : public TComponent {
 public:
  explicit TSaveDialog(TComponent* Owner);

  // As TOpenDialog's.
  std::string Filter;
  int FilterIndex = 1;
  std::string InitialDir;
  std::string FileName;
  // The extension, without its dot, that a name typed without one gets;
  // empty: none.
  std::string DefaultExt;

  // Runs the dialog; true when the user confirmed a name.
  bool Execute();
};

// The user's documents folder, as the system names it (UTF-8); empty when it
// names none.
std::string DocumentsFolder();

#endif  // PELKONV_UI_VCL_DIALOGS_H_

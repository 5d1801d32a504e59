// The path field's context menu, with the commands of a Windows edit
// control in Polish: undo, cut, copy, paste, delete, select all. A command
// that has nothing to act on is greyed; each label's "&" marks the letter
// that chooses it while the menu is open.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>

#include <iterator>

#include "ui/vcl/forms.h"
#include "ui/vcl/qt/handles.h"

namespace {

bool ClipboardHasText() {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data != nullptr && data->hasText();
}

struct EditCommand {
  const char* label;
  bool (*enabled)(const QLineEdit& edit);
  void (*run)(QLineEdit& edit);
  bool separatorAfter;
};
const EditCommand kCommands[] = {
    {"&Cofnij", [](const QLineEdit& e) { return e.isUndoAvailable(); },
     [](QLineEdit& e) { e.undo(); }, true},
    {"Wy&tnij", [](const QLineEdit& e) { return e.hasSelectedText(); },
     [](QLineEdit& e) { e.cut(); }, false},
    {"&Kopiuj", [](const QLineEdit& e) { return e.hasSelectedText(); },
     [](QLineEdit& e) { e.copy(); }, false},
    {"&Wklej", [](const QLineEdit&) { return ClipboardHasText(); },
     [](QLineEdit& e) {
       PasteInto(e, *static_cast<TFormHandle*>(e.window())->form());
     },
     false},
    {"&Usuń", [](const QLineEdit& e) { return e.hasSelectedText(); },
     [](QLineEdit& e) { e.del(); }, true},
    {"&Zaznacz wszystko", [](const QLineEdit& e) { return !e.text().isEmpty(); },
     [](QLineEdit& e) { e.selectAll(); }, false},
};

}  // namespace

void ShowEditMenu(QLineEdit& edit, const QPoint& place) {
  QMenu menu(&edit);
  QAction* actions[std::size(kCommands)];
  for (std::size_t i = 0; i < std::size(kCommands); ++i) {
    actions[i] = menu.addAction(QString::fromUtf8(kCommands[i].label));
    actions[i]->setEnabled(kCommands[i].enabled(edit));
    if (kCommands[i].separatorAfter) menu.addSeparator();
  }
  const QAction* chosen = menu.exec(place);
  for (std::size_t i = 0; i < std::size(kCommands); ++i) {
    if (chosen == actions[i]) kCommands[i].run(edit);
  }
}

void PasteInto(QLineEdit& edit, TForm& form) {
  const std::string file =
      DroppedFile(form, QGuiApplication::clipboard()->mimeData());
  if (file.empty()) {
    edit.paste();
  } else {
    form.DropFile(file);
  }
}

// The file dialogs: the desktop's through Qt's platform theme where it
// has one, else Qt's own, in Polish. A typed name need not exist.

#include "ui/vcl/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStandardPaths>
#include <QTreeView>

#include <filesystem>
#include <optional>
#include <string>

#include "ui/vcl/qt/handles.h"

namespace {

constexpr char kTitle[] = "Otwieranie";
constexpr char kSaveTitle[] = "Zapisywanie jako";
// The pattern that stands for every file name, and Qt's for it.
constexpr char kEveryName[] = "*.*";
constexpr char kQtEveryName[] = "*";

// The description without a pattern in parentheses at its end.
QString Description(const QString& text) {
  const qsizetype open = text.lastIndexOf(QStringLiteral(" ("));
  return open < 0 ? text : text.left(open);
}

// Qt's filters: "description (pattern)" for each pair of the filter. Qt's
// patterns ignore letter case already; "*.*" would miss names without a dot.
QStringList NameFilters(const std::string& filter) {
  const QStringList parts = QString::fromStdString(filter).split('|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString pattern =
        parts[i + 1] == kEveryName ? kQtEveryName : parts[i + 1];
    filters << Description(parts[i]) + " (" + pattern + ")";
  }
  return filters;
}

// In Qt's own dialog the list's size, type and date columns are as wide as
// what they show, at any dpi, and the name takes the rest.
void FitColumns(QFileDialog& dialog) {
  auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (details == nullptr) return;
  QHeaderView* header = details->header();
  header->setStretchLastSection(false);
  header->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column = 1; column < header->count(); ++column) {
    header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  }
}

// Centred across the main window's monitor, its top one third of the way
// down the height left free.
void Place(QFileDialog& dialog, const QWidget* main) {
  const QScreen* screen =
      main != nullptr ? main->screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const QSize size = dialog.size();
  dialog.move(area.x() + (area.width() - size.width()) / 2,
              area.y() + (area.height() - size.height()) / 3);
}

// Runs the dialog over the active window (the main one when none is), in
// the folder, with the filter and the name given; the chosen path or
// nothing.
std::optional<std::string> RunDialog(QFileDialog::AcceptMode mode,
                                     const char* title, const std::string& filter,
                                     int filterIndex, const std::string& folder,
                                     const std::string& fileName,
                                     const std::string& extension = "") {
  namespace fs = std::filesystem;
  QWidget* main = VisibleMainWindow();
  QWidget* over = QApplication::activeModalWidget();
  if (over == nullptr) over = main;
  QFileDialog dialog(over, QString::fromUtf8(title),
                     QString::fromStdString(folder));
  dialog.setAcceptMode(mode);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(QString::fromStdString(extension));
  const QStringList filters = NameFilters(filter);
  dialog.setNameFilters(filters);
  if (filterIndex >= 1 && filterIndex <= filters.size()) {
    dialog.selectNameFilter(filters[filterIndex - 1]);
  }
  const std::string name = fs::path(fileName).filename();
  if (!name.empty()) dialog.selectFile(QString::fromStdString(name));
  FitColumns(dialog);
  Place(dialog, main);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return std::nullopt;
  return chosen.front().toStdString();
}

}  // namespace

TOpenDialog::TOpenDialog(TComponent* Owner) : TComponent(Owner) {}

bool TOpenDialog::Execute() {
  const auto chosen = RunDialog(QFileDialog::AcceptOpen, kTitle, Filter,
                                FilterIndex, InitialDir, FileName);
  if (chosen) FileName = *chosen;
  return chosen.has_value();
}

TSaveDialog::TSaveDialog(TComponent* Owner) : TComponent(Owner) {}

bool TSaveDialog::Execute() {
  const auto chosen = RunDialog(QFileDialog::AcceptSave, kSaveTitle, Filter,
                                FilterIndex, InitialDir, FileName, DefaultExt);
  if (chosen) FileName = *chosen;
  return chosen.has_value();
}

std::string DocumentsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
      .toStdString();
}

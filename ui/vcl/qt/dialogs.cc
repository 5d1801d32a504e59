// The open-file dialog: the desktop's through Qt's platform theme where it
// has one, else Qt's own, in Polish. A typed name need not exist.

#include "ui/vcl/dialogs.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>

#include <filesystem>
#include <string>

#include "ui/vcl/qt/handles.h"

namespace {

constexpr char kTitle[] = "Otwieranie";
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

}  // namespace

TOpenDialog::TOpenDialog(TComponent* Owner) : TComponent(Owner) {}

bool TOpenDialog::Execute() {
  namespace fs = std::filesystem;
  QWidget* main = VisibleMainWindow();
  QFileDialog dialog(main, QString::fromUtf8(kTitle),
                     QString::fromStdString(InitialDir));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = NameFilters(Filter);
  dialog.setNameFilters(filters);
  if (FilterIndex >= 1 && FilterIndex <= filters.size()) {
    dialog.selectNameFilter(filters[FilterIndex - 1]);
  }
  const std::string name = fs::path(FileName).filename();
  if (!name.empty()) dialog.selectFile(QString::fromStdString(name));
  Place(dialog, main);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty()) return false;
  FileName = chosen.front().toStdString();
  return true;
}

std::string DocumentsFolder() {
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
      .toStdString();
}

// The message box on Qt: Qt's own, with the icon, the text and one OK
// button, over the main window and modal to the whole program. Screen
// readers take it as an alert, with its text as its description. Lines too
// wide for the box are wrapped here, after a path separator or space where
// they can, narrow enough that Qt wraps none of them again. Enter, Space
// and Escape close it; Ctrl+C copies caption and text, as given, to the
// clipboard.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <string>

#include "ui/vcl/platform.h"
#include "ui/vcl/qt/handles.h"
#include "ui/vcl/text_wrap.h"

namespace {

// Qt's box wraps its text anew once it grows wider than half its screen or
// this many pixels, whichever is less.
constexpr int kQtWrapWidth = 500;

constexpr QMessageBox::Icon kIcons[] = {
    /* miError */ QMessageBox::Critical,
    /* miInformation */ QMessageBox::Information,
    /* miWarning */ QMessageBox::Warning,
};

class BoxWidget : public QMessageBox {
 public:
  BoxWidget(QWidget* parent, std::string clipboardText)
      : QMessageBox(parent), clipboardText_(std::move(clipboardText)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!event->matches(QKeySequence::Copy)) {
      QMessageBox::keyPressEvent(event);
      return;
    }
    QGuiApplication::clipboard()->setText(
        QString::fromStdString(clipboardText_));
  }

 private:
  std::string clipboardText_;
};

// The widest line the box's text may have: what Qt's limit leaves beside
// the icon and the margins.
int TextWidthLimit(QMessageBox& box) {
  const QWidget* parent = box.parentWidget();
  const QScreen* screen =
      parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
  const int screenWidth = screen != nullptr ? screen->geometry().width() : 0;
  const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  box.layout()->activate();
  const int beside =
      (label != nullptr ? label->x() : 0) + box.layout()->contentsMargins().right();
  return std::min(screenWidth / 2, kQtWrapWidth) - beside;
}

}  // namespace

void platform::ShowMessageBox(const std::string& Text,
                              const std::string& Caption,
                              pelkonv::TMessageIcon Icon) {
  const std::string line = "---------------------------\n";
  BoxWidget box(VisibleMainWindow(), line + Caption + "\n" + line + Text +
                                         "\n" + line + "OK\n" + line);
  box.setWindowModality(Qt::ApplicationModal);
  box.setIcon(kIcons[Icon]);
  box.setWindowTitle(QString::fromStdString(Caption));
  box.setStandardButtons(QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  box.setText(QStringLiteral(" "));
  const QFontMetrics metrics(box.font());
  const std::string text =
      WrappedText(Text, TextWidthLimit(box), [&metrics](const std::string& s) {
        return metrics.horizontalAdvance(QString::fromStdString(s));
      });
  box.setText(QString::fromStdString(text));
  box.setAccessibleDescription(QString::fromStdString(Text));
  box.exec();
}

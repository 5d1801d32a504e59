// The message box on Qt: Qt's own, with the icon, the text and one OK
// button (or the buttons of a question), over the main window and modal to
// the whole program. Screen readers take it as an alert, with its text as
// its description. Lines too wide for the box are wrapped here, after a
// path separator or space where they can, narrow enough that Qt wraps none
// of them again. Enter, Space and Escape close it; Ctrl+C copies caption
// and text, as given, to the clipboard.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ui/vcl/alt_letters.h"
#include "ui/vcl/forms.h"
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
  const int beside = (label != nullptr ? label->x() : 0) +
                     box.layout()->contentsMargins().right();
  return std::min(screenWidth / 2, kQtWrapWidth) - beside;
}

// The box's text, wrapped to its width, and its icon and caption; modal to
// the whole program.
void SetUpBox(QMessageBox& box, const std::string& text,
              const std::string& caption, pelkonv::TMessageIcon icon) {
  box.setWindowModality(Qt::ApplicationModal);
  box.setIcon(kIcons[icon]);
  box.setWindowTitle(QString::fromStdString(caption));
  box.setTextFormat(Qt::PlainText);
  box.setText(QStringLiteral(" "));
  const QFontMetrics metrics(box.font());
  const std::string wrapped =
      WrappedText(text, TextWidthLimit(box), [&metrics](const std::string& s) {
        return metrics.horizontalAdvance(QString::fromStdString(s));
      });
  box.setText(QString::fromStdString(wrapped));
  box.setAccessibleDescription(QString::fromStdString(text));
}

// What Ctrl+C copies: the caption, the text and the buttons' captions
// between dashed lines.
std::string ClipboardLayout(const std::string& text, const std::string& caption,
                            const std::string& buttons) {
  const std::string line = "---------------------------\n";
  return line + caption + "\n" + line + text + "\n" + line + buttons + "\n" +
         line;
}

}  // namespace

void platform::ShowMessageBox(const std::string& Text,
                              const std::string& Caption,
                              pelkonv::TMessageIcon Icon) {
  BoxWidget box(VisibleMainWindow(), ClipboardLayout(Text, Caption, "OK"));
  box.setStandardButtons(QMessageBox::Ok);
  SetUpBox(box, Text, Caption, Icon);
  box.exec();
}

// The buttons stand in the order given, each with its letter, which also
// clicks it without Alt. A button with an action is cut off from the box's
// own handling of clicks, which would close it.
int platform::ShowQuestionBox(
    const std::string& Text, const std::string& Caption,
    pelkonv::TMessageIcon Icon, const std::vector<std::string>& Buttons,
    int DefaultButton, int CancelButton,
    const std::vector<std::function<void()>>& Actions) {
  BoxWidget box(VisibleMainWindow(),
                ClipboardLayout(Text, Caption, ButtonRow(Buttons)));
  std::vector<QPushButton*> buttons;
  for (std::size_t i = 0; i < Buttons.size(); ++i) {
    QPushButton* button = box.addButton(QString::fromStdString(Buttons[i]),
                                        QMessageBox::ActionRole);
    buttons.push_back(button);
    if (i >= Actions.size() || !Actions[i]) continue;
    for (QObject* parent = button->parent(); parent != nullptr;
         parent = parent->parent()) {
      QObject::disconnect(button, &QAbstractButton::clicked, parent, nullptr);
      if (parent == &box) break;
    }
    QObject::connect(button, &QAbstractButton::clicked,
                     [action = Actions[i]] { Dispatch(action); });
  }
  box.setDefaultButton(buttons.at(static_cast<std::size_t>(DefaultButton)));
  box.setEscapeButton(buttons.at(static_cast<std::size_t>(CancelButton)));
  SetUpBox(box, Text, Caption, Icon);
  box.exec();
  const auto chosen =
      std::find(buttons.begin(), buttons.end(), box.clickedButton());
  return chosen == buttons.end() ? CancelButton
                                 : static_cast<int>(chosen - buttons.begin());
}

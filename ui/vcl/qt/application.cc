// The application's platform part on Qt: Qt's application object, the
// program's identity on the desktop (its class, name and icon), Qt's own
// texts in Polish, the dialog font, dropping input while a handler draws,
// and a request to end that a conversion holds back answered by closing
// every modal window as its cancel.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QLocale>
#include <QPixmap>
#include <QSocketNotifier>
#include <QTimer>
#include <QTranslator>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "desktop/icon_pictures.h"
#include "pelkonv/end_request.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/qt/handles.h"
#include "ui/vcl/qt/list_table.h"

namespace {

// The dialog font's size in pixels of a 96-dpi screen (8 points), in the
// desktop's face.
constexpr int kFontPixels = 11;

// Qt keeps argc and argv for as long as it runs.
int argumentCount = 1;
std::string programName;
char* argumentValues[] = {nullptr, nullptr};
QApplication* application = nullptr;

bool inputBlocked = false;

bool IsInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::Close:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
      return true;
    default:
      return false;
  }
}

class TInputFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (!inputBlocked || !IsInput(event->type())) return false;
    event->ignore();  // a close refused, a drop not taken
    return true;
  }
};

// A form's window is a window to screen readers, not a panel.
QAccessibleInterface* FormAccessible(const QString& /*key*/, QObject* object) {
  if (auto* form = dynamic_cast<TFormHandle*>(object)) {
    return new QAccessibleWidget(form, QAccessible::Window);
  }
  return nullptr;
}

// The pictures stay unpremultiplied, so that the window manager gets every
// pixel as drawn.
QIcon ProgramIcon() {
  QIcon icon;
  for (const IconPicture& picture : IconPictures()) {
    const QImage image = QImage::fromData(picture.png.data(),
                                          static_cast<int>(picture.png.size()),
                                          "PNG");
    if (image.isNull()) continue;
    icon.addPixmap(
        QPixmap::fromImage(image.convertToFormat(QImage::Format_ARGB32),
                           Qt::NoFormatConversion));
  }
  return icon;
}

// Every modal window goes as its cancel would close it: dialogs and boxes
// rejected (the question answers "Anuluj"), forms hidden, which ends their
// loops. The innermost returns first, each to the loop of the one below.
void CancelModalWindows() {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (!window->isVisible() || !window->isModal()) continue;
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
      dialog->reject();
    } else {
      window->hide();
    }
  }
}

// Answered again and again until the run has ended the process: a window
// opened meanwhile (the question, asked after the last record) goes too.
void AnswerEndRequest() {
  if (!pelkonv::EndRequested()) return;
  CancelModalWindows();
  QTimer::singleShot(50, AnswerEndRequest);
}

// A signal that a conversion holds back wakes the loop through the
// descriptor; the run then cleans up and the process ends by the signal.
void WatchEndRequests() {
  const int fd = pelkonv::EndRequestDescriptor();
  if (fd < 0) return;
  auto* notifier = new QSocketNotifier(fd, QSocketNotifier::Read, application);
  QObject::connect(notifier, &QSocketNotifier::activated, [fd] {
    char bytes[64];
    while (::read(fd, bytes, sizeof bytes) > 0) {
    }
    AnswerEndRequest();
  });
}

}  // namespace

TInputBlocked::TInputBlocked() : wasBlocked_(inputBlocked) {
  inputBlocked = true;
}

TInputBlocked::~TInputBlocked() { inputBlocked = wasBlocked_; }

QWidget* VisibleMainWindow() {
  const TForm* main = Application->MainForm;
  if (main == nullptr || !main->Handle().isVisible()) return nullptr;
  return &main->Handle();
}

namespace platform {

std::string ExecutablePath() {
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error);
}

// The kernel keeps the command line as the program received it: each
// argument ending in a zero byte, the program's name first. Qt is not given
// it, so that no argument is taken as one of Qt's options.
std::vector<std::string> CommandLineArguments() {
  std::ifstream file("/proc/self/cmdline", std::ios::binary);
  const std::string line{std::istreambuf_iterator<char>(file),
                         std::istreambuf_iterator<char>()};
  std::vector<std::string> arguments;
  std::size_t start = line.find('\0');
  if (start == std::string::npos) return arguments;
  for (std::size_t end; (end = line.find('\0', ++start)) != std::string::npos;
       start = end) {
    arguments.push_back(line.substr(start, end - start));
  }
  return arguments;
}

// The program's name stands as Qt's argv[0] and application name, which
// make every window's class (WM_CLASS) "Pelkonv", as the desktop entry
// expects.
void Initialize() {
  ScaleFromServerDpi();
  programName = Application->Title;
  argumentValues[0] = programName.data();
  application = new QApplication(argumentCount, argumentValues);
  QApplication::setApplicationName(QString::fromStdString(programName));
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setWindowIcon(ProgramIcon());
  application->installEventFilter(new TInputFilter(application));
  QAccessible::installFactory(FormAccessible);
  QAccessible::installFactory(ListTableAccessible);
  WatchEndRequests();

  // The program speaks Polish, and so do Qt's dialogs and buttons.
  const QLocale polish(QLocale::Polish, QLocale::Poland);
  QLocale::setDefault(polish);
  auto* translator = new QTranslator(application);
  if (translator->load(polish, "qtbase", "_",
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(translator);
  }

  QFont font = QApplication::font();
  font.setPixelSize(kFontPixels);
  QApplication::setFont(font);
}

// Qt scales the windows itself: its pixels are those of a 96-dpi screen.
int ScreenDpi() { return 96; }

bool HandleMessage() {
  QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return true;
}

void EndMessageLoop() {
  for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
}

void Finalize() {
  delete application;
  application = nullptr;
}

}  // namespace platform

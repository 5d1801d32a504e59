#include "ui/vcl/forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMimeData>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "ui/vcl/controls.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/qt/handles.h"
#include "ui/vcl/stdctrls.h"
#include "ui/vcl/uri_list.h"

namespace {

// A single, fixed border with the system menu, minimise and maximise.
constexpr Qt::WindowFlags kFormFlags =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
    Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
    Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint;
// How long a form shown inside a handler waits to be drawn, at most.
constexpr int kExposeWaitMs = 5000;
constexpr int kExposePollMs = 20;

TControl* ControlOf(const TForm& form, const QObject* widget) {
  for (TComponent* component : form.Components()) {
    auto* control = dynamic_cast<TControl*>(component);
    if (control != nullptr && control->Handle().widget() == widget) {
      return control;
    }
  }
  return nullptr;
}

bool IsButtonOrRadio(const TControl* control) {
  return dynamic_cast<const TButton*>(control) != nullptr ||
         dynamic_cast<const TRadioButton*>(control) != nullptr;
}

// The style draws the focus frame only once the keyboard has moved the
// focus in the window, which the form's own Tab and arrows do here.
void ShowFocusFrames(TForm& form) {
  form.Handle().setAttribute(Qt::WA_KeyboardFocusChange);
}

// What the control whose "&" letter is the key does with it, as
// Alt+letter does: a button is clicked, a radio button takes the focus and
// is checked, a label gives the focus to the control it names; disabled
// ones do nothing. False when no control has that letter.
bool ActOnLetter(const TForm& form, const QKeyEvent& key) {
  const QKeySequence withAlt(
      QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(key.key())));
  for (TComponent* component : form.Components()) {
    auto* control = dynamic_cast<TControl*>(component);
    if (control == nullptr) continue;
    QWidget* widget = control->Handle().widget();
    QString text;
    if (const auto* button = qobject_cast<QAbstractButton*>(widget)) {
      text = button->text();
    } else if (const auto* label = qobject_cast<QLabel*>(widget)) {
      text = label->text();
    }
    if (text.isEmpty() || QKeySequence::mnemonic(text) != withAlt) continue;
    if (!widget->isEnabled() || !widget->isVisible()) continue;
    if (auto* button = dynamic_cast<TButton*>(control)) {
      button->Click();
    } else if (auto* radio = qobject_cast<QRadioButton*>(widget)) {
      radio->setFocus(Qt::ShortcutFocusReason);
      radio->click();
    } else if (QWidget* buddy = static_cast<QLabel*>(widget)->buddy()) {
      if (buddy->isEnabled()) buddy->setFocus(Qt::ShortcutFocusReason);
    }
    return true;
  }
  return false;
}

TButton* CancelButton(const TForm& form) {
  for (TComponent* component : form.Components()) {
    auto* button = dynamic_cast<TButton*>(component);
    if (button != nullptr && button->Cancel) return button;
  }
  return nullptr;
}

TButton* DefaultButton(const TForm& form) {
  for (TComponent* component : form.Components()) {
    auto* button = dynamic_cast<TButton*>(component);
    if (button != nullptr && button->Default) return button;
  }
  return nullptr;
}

// Tab and the arrows move the focus along the form's own order (see
// TForm::SelectNext and SelectByArrow); Enter clicks a focused button (on a
// radio button the form's default button); a letter alone, while a button
// or a radio button has the focus, does what Alt and the letter do, as in
// Windows' dialogs.
bool HandleKey(TForm& form, TControl* control, const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers =
      key.modifiers() & ~Qt::KeypadModifier;
  const bool plain = (modifiers & ~Qt::ShiftModifier) == Qt::NoModifier;
  switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      if (!plain) return false;
      ShowFocusFrames(form);
      form.SelectNext(control, key.key() == Qt::Key_Tab &&
                                   !(modifiers & Qt::ShiftModifier),
                      true);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      if (modifiers != Qt::NoModifier) return false;
      ShowFocusFrames(form);
      return form.SelectByArrow(control, key.key() == Qt::Key_Right ||
                                             key.key() == Qt::Key_Down);
    case Qt::Key_Escape:
      if (modifiers != Qt::NoModifier) return false;
      if (TButton* button = CancelButton(form)) {
        button->Click();
        return true;
      }
      return false;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      auto* button = dynamic_cast<TButton*>(control);
      if (dynamic_cast<TRadioButton*>(control) != nullptr) {
        button = DefaultButton(form);
      }
      if (button == nullptr) return false;
      button->Click();
      return true;
    }
    default:
      if (!IsButtonOrRadio(control) || modifiers != Qt::NoModifier) {
        return false;
      }
      // A letter no control has does nothing here either.
      return ActOnLetter(form, key);
  }
}

// The form's OnKeyDown sees the key first, by its virtual-key code, as on
// Windows; true when it swallowed it.
bool OfferedToForm(TForm& form, TControl* control, const QKeyEvent& event) {
  unsigned short key = VirtualKey(event);
  if (!form.OnKeyDown || key == 0) return false;
  TShiftState shift;
  shift.Shift = (event.modifiers() & Qt::ShiftModifier) != 0;
  shift.Ctrl = (event.modifiers() & Qt::ControlModifier) != 0;
  shift.Alt = (event.modifiers() & Qt::AltModifier) != 0;
  form.KeyDown(control, key, shift);
  return key == 0;
}

// The top left corner of the monitor that holds the active window.
QPoint ActiveMonitorCorner() {
  const QWidget* active = QApplication::activeWindow();
  if (active == nullptr) active = VisibleMainWindow();
  const QScreen* screen =
      active != nullptr ? active->screen() : QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().topLeft() : QPoint();
}

// A handler that shows a form does not return to the message loop before
// the form is drawn, so this waits until the window can be drawn.
void WaitUntilExposed(QWidget& window) {
  const TInputBlocked blocked;
  QTimer wake;  // so that waiting for events ends in time
  wake.start(kExposePollMs);
  const QDeadlineTimer deadline(kExposeWaitMs);
  while (window.windowHandle() != nullptr &&
         !window.windowHandle()->isExposed() && !deadline.hasExpired()) {
    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

}  // namespace

std::string DroppedFile(const TForm& form, const QMimeData* data) {
  static const QString kUriList = QStringLiteral("text/uri-list");
  if (!form.OnDropFile || data == nullptr || !data->hasFormat(kUriList)) {
    return "";
  }
  return FirstLocalFile(data->data(kUriList).toStdString()).value_or("");
}

// --- TFormHandle

TFormHandle::TFormHandle(TForm* form) : QWidget(nullptr, kFormFlags), form_(form) {
  // The task bar names the program, not the caption.
  setWindowIconText(QString::fromStdString(Application->Title));
}

void TFormHandle::closeEvent(QCloseEvent* event) {
  event->ignore();
  Dispatch([this] { form_->Close(); });
}

void TFormHandle::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (modalLoop != nullptr) modalLoop->quit();
}

void TFormHandle::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  form_->Resize();
}

void TFormHandle::dragEnterEvent(QDragEnterEvent* event) {
  dragMoveEvent(event);
}

void TFormHandle::dragMoveEvent(QDragMoveEvent* event) {
  if (!DroppedFile(*form_, event->mimeData()).empty()) {
    event->acceptProposedAction();
  }
}

void TFormHandle::dropEvent(QDropEvent* event) {
  const std::string file = DroppedFile(*form_, event->mimeData());
  if (file.empty()) return;
  event->acceptProposedAction();
  form_->DropFile(file);
}

bool TFormHandle::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  TControl* control = ControlOf(*form_, watched);
  if (control == nullptr) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  return OfferedToForm(*form_, control, *key) ||
         HandleKey(*form_, control, *key);
}

// --- TForm

TForm::TForm(TComponent* Owner)
    : TComponent(Owner), handle_(std::make_unique<TFormHandle>(this)) {}

TForm::~TForm() {
  // The window and its widgets go first; the controls only point at them.
  handle_.reset();
}

void TForm::SetCaption(const std::string& Caption) {
  handle_->setWindowTitle(QString::fromStdString(Caption));
}

// No maximum size, so that the window can be maximised; the border cannot
// be dragged all the same (FixBorder).
void platform::SetClientArea(TFormHandle& Form, int Width, int Height) {
  Form.resize(Width, Height);
  Form.setMinimumSize(Width, Height);
}

void platform::MakeSizeable(TFormHandle& Form, int MinWidth, int MinHeight) {
  Form.setMinimumSize(MinWidth, MinHeight);
}

int platform::ClientAreaWidth(const TFormHandle& Form) { return Form.width(); }

int platform::ClientAreaHeight(const TFormHandle& Form) {
  return Form.height();
}

void platform::CopyToClipboard(const std::string& Text) {
  QGuiApplication::clipboard()->setText(QString::fromStdString(Text));
}

// Over the active window (a message box, say), which takes no input until
// the form is hidden.
void TForm::ShowModal() {
  QWidget* over = QApplication::activeModalWidget();
  if (over == nullptr) over = QApplication::activeWindow();
  handle_->setWindowModality(Qt::ApplicationModal);
  handle_->winId();
  if (over != nullptr && over->windowHandle() != nullptr) {
    handle_->windowHandle()->setTransientParent(over->windowHandle());
  }
  Show();
  QEventLoop loop;
  handle_->modalLoop = &loop;
  if (handle_->isVisible()) loop.exec();
  handle_->modalLoop = nullptr;
  if (over != nullptr) over->activateWindow();
}

void TForm::Show() {
  const bool first = !handle_->shown;
  handle_->shown = true;
  if (first) {
    if (position_ == poDesigned) {
      handle_->move(ActiveMonitorCorner() + QPoint(left_, top_));
    }
    handle_->setAcceptDrops(static_cast<bool>(OnDropFile));
    handle_->winId();  // the native window, for what follows
    // Other forms belong to the main form: above it, without a task bar
    // button of their own.
    if (Application->MainForm != this && Application->MainForm != nullptr &&
        handle_->windowHandle()->transientParent() == nullptr) {
      handle_->windowHandle()->setTransientParent(
          Application->MainForm->Handle().windowHandle());
    }
    if (borderStyle_ == bsSingle) FixBorder(*handle_);
  }
  handle_->show();
  handle_->raise();
  handle_->activateWindow();
  // The first control in the tab order starts with the focus.
  if (first) {
    if (ActiveControl != nullptr && ActiveControl->CanFocus()) {
      ActiveControl->SetFocus();
    } else {
      SelectNext(nullptr, true, true);
    }
  }
  WaitUntilExposed(*handle_);
  Repaint();
}

// Input that came meanwhile was meant for windows that did not react, and
// would act only later, on whatever is then in front.
void TForm::Repaint() {
  const TInputBlocked blocked;
  handle_->repaint();
  QApplication::processEvents();
}

void TForm::Hide() { handle_->hide(); }

void TForm::Release() {
  const QPointer<TFormHandle> window = handle_.get();
  QTimer::singleShot(0, [window] {
    if (window) delete window->form();
  });
}

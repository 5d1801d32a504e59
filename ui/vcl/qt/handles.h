#ifndef PELKONV_UI_VCL_QT_HANDLES_H_
#define PELKONV_UI_VCL_QT_HANDLES_H_

// What stands behind forms and controls on Qt. Only the layer's Qt
// implementation includes this.

#include <QWidget>

#include <string>

class QLineEdit;
class QMimeData;
class TForm;
class TControl;

// The form's window: the keyboard order of its controls, drops of files,
// closing through TForm::Close.
class TFormHandle : public QWidget {
 public:
  explicit TFormHandle(TForm* form);

  TForm* form() const { return form_; }

  // Whether the form has been shown once.
  bool shown = false;
  // While the form is shown modal, the loop that hiding it ends.
  class QEventLoop* modalLoop = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  // Keys pressed on the form's controls, before the controls see them.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TForm* form_;
};

// A control's widget, a child of its form's window, which owns it.
class TControlHandle {
 public:
  explicit TControlHandle(QWidget* widget) : widget_(widget) {}

  QWidget* widget() const { return widget_; }

 private:
  QWidget* widget_;
};

// The first local file that dropped or pasted data names, as the bytes of
// its path; empty when the form takes no files or the data names none.
std::string DroppedFile(const TForm& form, const QMimeData* data);

// While one lives, the keyboard and mouse input that reaches the program is
// dropped: a handler that draws before it returns takes no input.
class TInputBlocked {
 public:
  TInputBlocked();
  TInputBlocked(const TInputBlocked&) = delete;
  TInputBlocked& operator=(const TInputBlocked&) = delete;
  ~TInputBlocked();

 private:
  bool wasBlocked_;
};

// The virtual-key code of the key pressed, as Windows gives it
// (virtual_keys.cc); 0 for a key that has none there.
unsigned short VirtualKey(const class QKeyEvent& event);

// The main form's window while it is on screen, else nullptr: the parent of
// message boxes and of the file dialog.
QWidget* VisibleMainWindow();

// Lets the window manager offer maximising but no resizing of a form's
// window (fixed_border.cc); its native window must exist.
void FixBorder(QWidget& window);

// Sets the factor by which Qt scales the windows from the X server's dpi,
// where the desktop says none (screen_dpi.cc). Runs before Qt starts.
void ScaleFromServerDpi();

// Opens the path field's context menu at a place on the screen
// (edit_menu.cc).
void ShowEditMenu(QLineEdit& edit, const QPoint& place);
// Pastes the clipboard into the field, or gives the form a file copied in a
// file manager.
void PasteInto(QLineEdit& edit, TForm& form);

#endif  // PELKONV_UI_VCL_QT_HANDLES_H_

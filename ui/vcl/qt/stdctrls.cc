/*
 * Puts a form's edit, button, radio button, label, combo box and memo on Qt widgets. Each
 * constructor makes the widget and gives it to the control's TControlHandle; the methods fetch it
 * from there with an unchecked static_cast, so a constructor's widget class and those casts must
 * change together. What the user does comes back through key and drop overrides or signal lambdas,
 * which call OfferKey, DropFile, Click or Change. Text crosses as UTF-8 on the control's side and
 * QString on Qt's.
 */
#include "ui/vcl/stdctrls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/qt/handles.h"

namespace {

// A text field that offers every typed character to OnKeyPress first, opens
// its own context menu (edit_menu.cc) on a right click, the Menu key or
// Shift+F10, and hands a dropped or pasted file to its form.
class EditWidget : public QLineEdit {
 public:
  explicit EditWidget(TEdit* edit) : edit_(edit) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (IsMenuKey(*event)) {
      ShowEditMenu(*this, mapToGlobal(QPoint(0, height())));
      return;
    }
    // Menu keys and paste return before the offer below, so OnKeyPress does not see them.
    if (event->matches(QKeySequence::Paste)) {
      PasteInto(*this, Form());
      return;
    }
    char key = TypedCharacter(*event);
    if (key != 0 && edit_->OnKeyPress) {
      // The handler swallows a character by setting key to 0; otherwise Qt gets the event itself,
      // not key.
      edit_->OfferKey(key);
      if (key == 0) return;
    }
    QLineEdit::keyPressEvent(event);
  }

  void contextMenuEvent(QContextMenuEvent* event) override {
    setFocus(Qt::PopupFocusReason);
    // A menu asked for by keyboard has no mouse position to open at, so it drops from the field's
    // lower left corner, as in keyPressEvent.
    ShowEditMenu(*this, event->reason() == QContextMenuEvent::Mouse
                            ? event->globalPos()
                            : mapToGlobal(QPoint(0, height())));
  }

  void dragEnterEvent(QDragEnterEvent* event) override {
    // An empty name means there is no file to take, and the line edit handles the drag as text.
    // The three drag handlers ask the same question, so a file accepted on entry is not turned
    // down on the way to the drop.
    if (DroppedFile(Form(), event->mimeData()).empty()) {
      QLineEdit::dragEnterEvent(event);
    } else {
      event->acceptProposedAction();
    }
  }
  void dragMoveEvent(QDragMoveEvent* event) override {
    if (DroppedFile(Form(), event->mimeData()).empty()) {
      QLineEdit::dragMoveEvent(event);
    } else {
      event->acceptProposedAction();
    }
  }
  void dropEvent(QDropEvent* event) override {
    const std::string file = DroppedFile(Form(), event->mimeData());
    if (file.empty()) {
      QLineEdit::dropEvent(event);
      return;
    }
    event->acceptProposedAction();
    Form().DropFile(file);
  }

 private:
  // Relies on the edit's owner being a TForm, as the constructor's parameter is; nothing checks it
  // here.
  TForm& Form() const { return *static_cast<TForm*>(edit_->Owner()); }

  static bool IsMenuKey(const QKeyEvent& event) {
    return event.key() == Qt::Key_Menu ||
           (event.key() == Qt::Key_F10 &&
            event.modifiers() == Qt::ShiftModifier);
  }

  // Enter as 13; a character of one byte as itself; else 0.
  static char TypedCharacter(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) {
      return '\r';
    }
    const QString text = event.text();
    // Keys without text, such as the arrows, fail the size test. An "a" gives 97, while "é" (0xE9)
    // gives 0 and so reaches the line edit without being offered.
    if (text.size() != 1 || text[0].unicode() >= 0x80 ||
        (event.modifiers() & Qt::AltModifier)) {
      return 0;
    }
    return static_cast<char>(text[0].unicode());
  }

  TEdit* edit_;
};

// A push button that its letter clicks at once, without taking the focus.
class ButtonWidget : public QPushButton {
 protected:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::Shortcut) return QPushButton::event(event);
    // Qt's own handling takes the focus and animates the click, which delays the clicked signal;
    // click() emits it before this returns.
    click();
    return true;
  }
};

// A radio button that its Alt letter takes the focus to and checks at once,
// so that what follows finds it checked.
class RadioWidget : public QRadioButton {
 protected:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::Shortcut) return QRadioButton::event(event);
    setFocus(Qt::ShortcutFocusReason);
    click();
    return true;
  }
};

}  // namespace

// --- TEdit

TEdit::TEdit(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(new EditWidget(this))) {
  TabStop = true;
}

std::string TEdit::Text() const {
  return static_cast<const QLineEdit*>(Handle().widget())->text().toStdString();
}

void TEdit::SetText(const std::string& Text) {
  static_cast<QLineEdit*>(Handle().widget())
      ->setText(QString::fromStdString(Text));
}

// --- TButton

TButton::TButton(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(new ButtonWidget)) {
  TabStop = true;
  QObject::connect(static_cast<QPushButton*>(Handle().widget()),
                   &QPushButton::clicked, [this] { Click(); });
}

void TButton::SetCaption(const std::string& Caption) {
  static_cast<QPushButton*>(Handle().widget())
      ->setText(QString::fromStdString(Caption));
}

// --- TRadioButton

TRadioButton::TRadioButton(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(new RadioWidget)) {
  // toggled also reports the button that loses its mark, hence the test. Clicking a button that is
  // already checked toggles nothing and so calls no Click.
  QObject::connect(static_cast<QRadioButton*>(Handle().widget()),
                   &QRadioButton::toggled, [this](bool checked) {
                     if (checked) Click();
                   });
}

void TRadioButton::SetCaption(const std::string& Caption) {
  static_cast<QRadioButton*>(Handle().widget())
      ->setText(QString::fromStdString(Caption));
}

bool TRadioButton::Checked() const {
  return static_cast<const QRadioButton*>(Handle().widget())->isChecked();
}

void platform::SetCheckMark(TControlHandle& Radio, bool Checked) {
  // Checking an unchecked button here emits toggled and so runs its Click too. Qt ignores
  // unchecking the checked button of an exclusive group; check another one instead.
  static_cast<QRadioButton*>(Radio.widget())->setChecked(Checked);
}

// Qt's radio buttons exclude their siblings in the same parent widget, the
// form's window, unless a button group holds them: the frame's own.
void platform::JoinRadioGroup(TControlHandle& Radio, TControlHandle& Group) {
  QWidget* frame = Group.widget();
  auto* buttons =
      frame->findChild<QButtonGroup*>(QString(), Qt::FindDirectChildrenOnly);
  // The first radio button to join makes the group, later ones find it. The frame is its parent
  // and deletes it.
  if (buttons == nullptr) buttons = new QButtonGroup(frame);
  buttons->addButton(static_cast<QRadioButton*>(Radio.widget()));
}

// --- TLabel

TLabel::TLabel(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(new QLabel)) {
  auto* label = static_cast<QLabel*>(Handle().widget());
  // Plain text keeps a caption with angle brackets from being read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

// The label grows to the width of its caption in the dialog font, which need
// not be the font its place was measured in.
void TLabel::SetCaption(const std::string& Caption) {
  auto* label = static_cast<QLabel*>(Handle().widget());
  label->setText(QString::fromStdString(Caption));
  const int width = label->sizeHint().width();
  // Only ever widens: a label 80 wide whose caption needs 95 becomes 95, and one that needs 60
  // stays at 80.
  if (width > label->width()) label->resize(width, label->height());
}

void platform::NameByLabel(TControlHandle& Control, TControlHandle& Label) {
  // A buddy gets the focus from the label's Alt letter, and screen readers take the label as its
  // name.
  static_cast<QLabel*>(Label.widget())->setBuddy(Control.widget());
}

void platform::NameControl(TControlHandle& Control, const std::string& Name) {
  Control.widget()->setAccessibleName(QString::fromStdString(Name));
}

// --- TComboBox

TComboBox::TComboBox(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(new QComboBox)) {
  TabStop = true;
  auto* combo = static_cast<QComboBox*>(Handle().widget());
  // Leaves out the wheel focus that a combo box has by default, so scrolling over it does not take
  // the focus.
  combo->setFocusPolicy(Qt::StrongFocus);
  // activated comes from the user's choice alone, so SetItemIndex, AddItem and Clear do not call
  // Change.
  QObject::connect(combo, &QComboBox::activated, [this] { Change(); });
}

void TComboBox::Clear() {
  static_cast<QComboBox*>(Handle().widget())->clear();
}

void TComboBox::AddItem(const std::string& Item) {
  static_cast<QComboBox*>(Handle().widget())
      ->addItem(QString::fromStdString(Item));
}

int TComboBox::ItemIndex() const {
  return static_cast<const QComboBox*>(Handle().widget())->currentIndex();
}

void TComboBox::SetItemIndex(int Index) {
  static_cast<QComboBox*>(Handle().widget())->setCurrentIndex(Index);
}

// --- TMemo

TMemo::TMemo(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(new QPlainTextEdit)) {
  auto* memo = static_cast<QPlainTextEdit*>(Handle().widget());
  memo->setReadOnly(true);
  // Must follow setReadOnly, which sets interaction flags of its own.
  memo->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                Qt::TextSelectableByKeyboard);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  memo->setFocusPolicy(Qt::ClickFocus);
  QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  // pixelSize() is -1 for a font sized in points, so the memo's size is taken over only when it is
  // set in pixels.
  font.setPixelSize(memo->font().pixelSize() > 0 ? memo->font().pixelSize()
                                                 : font.pixelSize());
  memo->setFont(font);
}

void TMemo::SetText(const std::string& Text) {
  auto* memo = static_cast<QPlainTextEdit*>(Handle().widget());
  // Marks belong to the old text, so Highlight has to be called after SetText.
  memo->setExtraSelections({});
  memo->setPlainText(QString::fromStdString(Text));
}

// Line counts from 0; First and Count are in UTF-16 units, as Qt's cursor positions are. With a
// line that starts at position 50, First 4 and Count 3 mark positions 54 to 57. A line past the
// end or a Count of 0 marks nothing.
void TMemo::Highlight(int Line, int First, int Count) {
  auto* memo = static_cast<QPlainTextEdit*>(Handle().widget());
  const QTextBlock block = memo->document()->findBlockByNumber(Line);
  if (!block.isValid() || Count <= 0) return;
  QTextEdit::ExtraSelection mark;
  mark.cursor = QTextCursor(block);
  mark.cursor.setPosition(block.position() + First);
  mark.cursor.setPosition(block.position() + First + Count,
                          QTextCursor::KeepAnchor);
  mark.format.setBackground(memo->palette().highlight());
  mark.format.setForeground(memo->palette().highlightedText());
  // setExtraSelections replaces the whole list, so the new mark is added to those already there.
  QList<QTextEdit::ExtraSelection> marks = memo->extraSelections();
  marks << mark;
  memo->setExtraSelections(marks);
}

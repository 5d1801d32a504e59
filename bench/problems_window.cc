// Times the problems window on Qt with a run's whole problem list:
//   problems_window EXPORT ORDER
// The export is converted in ORDER up to the question before replacing,
// keeping its problems for the window; then, as the question's "Pokaż
// wszystkie…" does, the problems window is made and shown (not modal: the
// benchmark drives the events itself), and timed:
//   open_s       from making the window until its list has been painted
//                once;
//   ctrl_end_s   from Ctrl+End delivered to the list until the last row is
//                the current one and painted;
//   choose_s     from the Down key in the kind box (Home, for "Rodzaj:
//                wszystkie" again) until the list is painted with that
//                kind's rows, once for each entry;
// the keys being real key events sent through the application to the
// control with the focus; and the process's peak memory at the question,
// with the window open and scrolled to its end, and after choosing every
// kind. Needs an X server (DISPLAY). Prints one line
// "name value" per figure, as problem_list does.

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QTableView>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/question_bench.h"
#include "pelkonv/log_converter.h"
#include "pelkonv/problem_list.h"
#include "ui/problems_window.h"
#include "ui/vcl/forms.h"

namespace {

using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point start) {
  return std::chrono::duration<double>(TClock::now() - start).count();
}

// Counts the paints of a widget, noting whether the table's last row was
// the current one in the latest.
class TPaintWatch : public QObject {
 public:
  explicit TPaintWatch(QTableView* table) : table_(table) {
    table_->viewport()->installEventFilter(this);
  }

  int Paints = 0;
  bool LastRowCurrent = false;

  // Handles events until the view has been painted since Paints was seen
  // at before, and that paint is over.
  void WaitPainted(int before) const {
    const TClock::time_point start = TClock::now();
    while (Paints == before) {
      QApplication::processEvents(QEventLoop::AllEvents);
      if (Seconds(start) > 60) {
        std::fprintf(stderr, "the list was not painted within 60 s\n");
        std::exit(1);
      }
    }
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++Paints;
      const int rows = table_->model()->rowCount();
      LastRowCurrent = rows > 0 && table_->currentIndex().row() == rows - 1;
    }
    return false;
  }

 private:
  QTableView* table_;
};

// A key pressed and released on the widget with the focus, as the window
// system's would be delivered.
void PressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) {
    std::fprintf(stderr, "no control has the focus\n");
    std::exit(1);
  }
  QKeyEvent press(QEvent::KeyPress, key, modifiers);
  QApplication::sendEvent(focus, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers);
  QApplication::sendEvent(focus, &release);
}

// The window of that caption that the program shows.
QWidget* WindowNamed(const std::string& caption) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->windowTitle() == QString::fromStdString(caption)) {
      return window;
    }
  }
  std::fprintf(stderr, "no window \"%s\"\n", caption.c_str());
  std::exit(1);
}

// Waits until the focus is on the widget (the window manager's and the X
// server's part in moving it).
void WaitFocus(QWidget* widget) {
  const TClock::time_point start = TClock::now();
  while (QApplication::focusWidget() != widget) {
    QApplication::processEvents(QEventLoop::AllEvents);
    if (Seconds(start) > 10) {
      std::fprintf(stderr, "the focus did not come to the control\n");
      std::exit(1);
    }
  }
}

class TWindowBenchUi : public TQuietUi {
 public:
  bool KeepsProblemList() const override { return true; }

  pelkonv::TAnswer AskBeforeReplacing(
      const pelkonv::TProblemReport& report) override {
    std::printf("problems %lld\n", static_cast<long long>(report.Count));
    if (report.List == nullptr) return pelkonv::anCancel;
    const pelkonv::TProblemList& list = *report.List;

    PrintPeak("peak_at_question_kb");

    // (a) "Pokaż wszystkie…": the window made and shown, its list painted.
    TClock::time_point start = TClock::now();
    const auto form = std::make_unique<TProblemsForm>(nullptr, list);
    QWidget* window = WindowNamed(ProblemsCaption(list.ExportName()));
    auto* table = window->findChild<QTableView*>();
    auto* combo = window->findChild<QComboBox*>();
    const TPaintWatch watch(table);
    form->Show();
    watch.WaitPainted(0);
    std::printf("open_s %.4f\n", Seconds(start));
    std::printf("rows %d\n", table->model()->rowCount());

    // (b) Ctrl+End on the list.
    WaitFocus(table);
    int before = watch.Paints;
    start = TClock::now();
    PressKey(Qt::Key_End, Qt::ControlModifier);
    while (!watch.LastRowCurrent) {
      watch.WaitPainted(before);
      before = watch.Paints;
    }
    std::printf("ctrl_end_s %.4f\n", Seconds(start));
    PrintPeak("peak_opened_kb");

    // (c) Each kind in turn in the kind box, then every kind again.
    combo->setFocus();
    WaitFocus(combo);
    const int entries = combo->count();
    for (int entry = 1; entry <= entries; ++entry) {
      const bool all = entry == entries;
      before = watch.Paints;
      start = TClock::now();
      PressKey(all ? Qt::Key_Home : Qt::Key_Down);
      watch.WaitPainted(before);
      const double seconds = Seconds(start);
      const int shown = all ? 0 : entry;
      if (combo->currentIndex() != shown) {
        std::fprintf(stderr, "the kind box shows entry %d, not %d\n",
                     combo->currentIndex(), shown);
        std::exit(1);
      }
      std::printf("choose_s %.4f %d %s\n", seconds,
                  table->model()->rowCount(),
                  combo->itemText(shown).toStdString().c_str());
    }
    PrintPeak("peak_kb");
    return pelkonv::anCancel;
  }
};

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: problems_window EXPORT ORDER\n");
    return 2;
  }
  Application->Initialize();
  TWindowBenchUi ui;
  pelkonv::TLogConverter converter(ui);
  converter.Convert(argv[1], OrderNamed(argv[2]));
  return 0;
}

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
//   copy_all_*   Ctrl+A, Ctrl+C on the whole list (more rows than the
//                clipboard takes): the seconds until the window answers
//                (the box that offers the list as a file), and the
//                resident memory before and after, in kB;
//   copy_part_*  Ctrl+C on the first kClipboardRows rows: the seconds until
//                the progress window shows and until the copy is done,
//                and the resident memory before and after;
// the keys being real key events sent through the application to the
// control with the focus; and the process's peak memory at the question,
// with the window open and scrolled to its end, and after choosing every
// kind. Needs an X server (DISPLAY). Prints one line
// "name value" per figure, as problem_list does.

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTableView>
#include <QTimer>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "bench/question_bench.h"
#include "pelkonv/log_converter.h"
#include "pelkonv/problem_list.h"
#include "ui/problems_copy.h"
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

// The process's resident memory now, in kB.
long ResidentKb() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (::sysconf(_SC_PAGESIZE) / 1024);
}

// Ctrl+C on the list, watched from the event loops it runs: the seconds
// until a window of that caption first shows (closed at once when close),
// or nothing when none did; and the seconds the copy took.
struct TCopyTimes {
  std::optional<double> Shown;
  double Done = 0;
};
TCopyTimes TimeCopy(const std::string& caption, bool close) {
  TCopyTimes times;
  const TClock::time_point start = TClock::now();
  QTimer watch;
  watch.setInterval(1);
  QObject::connect(&watch, &QTimer::timeout, [&] {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (!window->isVisible() ||
          window->windowTitle() != QString::fromStdString(caption)) {
        continue;
      }
      if (!times.Shown) times.Shown = Seconds(start);
      if (close) window->close();
    }
  });
  watch.start();
  PressKey(Qt::Key_C, Qt::ControlModifier);
  times.Done = Seconds(start);
  return times;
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

    // (d) Ctrl+A, Ctrl+C on every row.
    table->setFocus();
    WaitFocus(table);
    PressKey(Qt::Key_A, Qt::ControlModifier);
    long before_kb = ResidentKb();
    TCopyTimes copy = TimeCopy(kTooManyCaption, true);
    long after_kb = ResidentKb();
    std::printf("copy_all_rows %zu\n", form->ListView1->SelectedItems().size());
    std::printf("copy_all_answer_s %.4f\n", copy.Shown.value_or(-1));
    std::printf("copy_all_rss_before_kb %ld\n", before_kb);
    std::printf("copy_all_rss_after_kb %ld\n", after_kb);

    // (e) Ctrl+C on as many rows as the clipboard takes.
    const int part = std::min(table->model()->rowCount(),
                              static_cast<int>(kClipboardRows));
    table->selectionModel()->select(
        QItemSelection(table->model()->index(0, 0),
                       table->model()->index(part - 1, 0)),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    before_kb = ResidentKb();
    copy = TimeCopy("Postęp", false);
    std::printf("copy_part_rows %d\n", part);
    std::printf("copy_part_progress_s %.4f\n", copy.Shown.value_or(-1));
    std::printf("copy_part_s %.4f\n", copy.Done);
    std::printf("copy_part_rss_before_kb %ld\n", before_kb);
    std::printf("copy_part_rss_after_kb %ld\n", ResidentKb());
    PrintPeak("peak_copied_kb");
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

// The owner-data list on Qt: a table model that asks the list's OnData for
// each cell Qt draws or a screen reader reads, behind a table view of rows
// of one height, selected whole.

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "ui/vcl/comctrls.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/qt/handles.h"
#include "ui/vcl/qt/list_table.h"
#include "ui/vcl/scaling.h"

namespace {

class ItemModel : public QAbstractTableModel {
 public:
  explicit ItemModel(TListView* list) : list_(list) {}

  void AddColumn(const QString& caption) {
    beginInsertColumns(QModelIndex(), columnCount(), columnCount());
    headers_ << caption;
    endInsertColumns();
  }

  void SetRowCount(int count) {
    beginResetModel();
    rows_ = count;
    endResetModel();
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : rows_;
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : static_cast<int>(headers_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole || !index.isValid() || !list_->OnData) {
      return {};
    }
    // A cell drawn is no place for a message box, which would draw the
    // list again: a cell whose text cannot be had stays empty.
    try {
      return QString::fromStdString(
          list_->OnData(index.row(), index.column()));
    } catch (const std::exception&) {
      return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation,
                      int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole ||
        section < 0 || section >= headers_.size()) {
      return {};
    }
    return headers_[section];
  }

 private:
  TListView* list_;
  QStringList headers_;
  int rows_ = 0;
};

// A table of whole rows that the keys move through as a list view's: Home
// and End go to the first and last row, with Ctrl or without, and
// each of them selects the row it reaches, as the other moving keys do
// (Shift extends the selection, Ctrl with the arrows moves the current row
// alone).
class RowTable : public TListTable {
 protected:
  QModelIndex moveCursor(CursorAction action,
                         Qt::KeyboardModifiers modifiers) override {
    if ((action == MoveHome || action == MoveEnd) &&
        model()->rowCount() > 0) {
      const int column =
          currentIndex().isValid() ? currentIndex().column() : 0;
      return model()->index(action == MoveHome ? 0 : model()->rowCount() - 1,
                            column);
    }
    return TListTable::moveCursor(action, modifiers);
  }

  QItemSelectionModel::SelectionFlags selectionCommand(
      const QModelIndex& index, const QEvent* event) const override {
    if (event != nullptr && event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<const QKeyEvent*>(event);
      if (key->key() == Qt::Key_Home || key->key() == Qt::Key_End) {
        const QKeyEvent withoutCtrl(QEvent::KeyPress, key->key(),
                                    key->modifiers() & ~Qt::ControlModifier);
        return TListTable::selectionCommand(index, &withoutCtrl);
      }
    }
    return TListTable::selectionCommand(index, event);
  }
};

QTableView* NewTable(TListView* list) {
  auto* table = new RowTable;
  auto* model = new ItemModel(list);
  model->setParent(table);
  table->setModel(model);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setShowGrid(false);
  table->setWordWrap(false);
  table->setTabKeyNavigation(false);
  table->setAlternatingRowColors(false);
  table->verticalHeader()->hide();
  // Every row of the same height: nothing is measured, however many.
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(
      table->fontMetrics().height() + Scaled(4));
  table->horizontalHeader()->setStretchLastSection(true);
  table->horizontalHeader()->setHighlightSections(false);
  table->horizontalHeader()->setSectionsClickable(false);
  table->setFocusPolicy(Qt::StrongFocus);
  return table;
}

QTableView* Table(const TListView& list) {
  return static_cast<QTableView*>(list.Handle().widget());
}

ItemModel* Model(const TListView& list) {
  return static_cast<ItemModel*>(Table(list)->model());
}

}  // namespace

TListView::TListView(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(NewTable(this))) {
  TabStop = true;
  QObject::connect(Table(*this)->selectionModel(),
                   &QItemSelectionModel::currentRowChanged,
                   [this] { SelectItem(); });
}

void TListView::AddColumn(const std::string& Caption, int Width) {
  Model(*this)->AddColumn(QString::fromStdString(Caption));
  Table(*this)->horizontalHeader()->resizeSection(
      Model(*this)->columnCount() - 1, Scaled(Width));
}

// A cell keeps the focus frame's margin and a little more on each side of
// its text, the header its own margins.
void TListView::FitColumn(int Column, const std::vector<std::string>& Texts) {
  QTableView* table = Table(*this);
  const QFontMetrics metrics(table->font());
  int widest = 0;
  for (const std::string& text : Texts) {
    widest = std::max(widest,
                      metrics.horizontalAdvance(QString::fromStdString(text)));
  }
  const int margin =
      table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr,
                                  table) +
      metrics.averageCharWidth();
  QHeaderView* header = table->horizontalHeader();
  header->resizeSection(
      Column, std::max(widest + 2 * margin, header->sectionSizeHint(Column)));
}

// A reset model has no current item; the list says so.
void TListView::SetItemCount(int Count) {
  itemCount_ = std::max(Count, 0);
  Model(*this)->SetRowCount(itemCount_);
  SelectItem();
}

int TListView::ItemIndex() const {
  const QModelIndex current = Table(*this)->selectionModel()->currentIndex();
  return current.isValid() ? current.row() : -1;
}

void TListView::SetItemIndex(int Index) {
  QTableView* table = Table(*this);
  if (Index < 0 || Index >= itemCount_) {
    table->selectionModel()->clear();
    return;
  }
  const QModelIndex index = Model(*this)->index(Index, 0);
  table->selectionModel()->setCurrentIndex(
      index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  table->scrollTo(index);
}

// From the selection's ranges, not its items: a million selected rows are
// one range.
std::vector<int> TListView::SelectedItems() const {
  std::vector<int> items;
  const QItemSelection selection = Table(*this)->selectionModel()->selection();
  for (const QItemSelectionRange& range : selection) {
    for (int row = range.top(); row <= range.bottom(); ++row) {
      items.push_back(row);
    }
  }
  std::sort(items.begin(), items.end());
  items.erase(std::unique(items.begin(), items.end()), items.end());
  return items;
}

void TListView::SelectAll() { Table(*this)->selectAll(); }

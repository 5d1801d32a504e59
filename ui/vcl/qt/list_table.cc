/*
 * Presents a list table to screen readers as a grid of cells, at a cost that follows the rows on
 * screen rather than the rows of the model. ListTableAccessible hands Qt a TableAccessible for the
 * view, which makes CellAccessible objects on request and keeps their ids until the rows change.
 * Child numbers run through the column headers first, then the rows in view from left to right.
 * FirstRowInView, RowsInView and ChildIndex fix that numbering, and both the table's interface and
 * the focus events depend on it, so they must change together.
 */
#include "ui/vcl/qt/list_table.h"

#include <QAccessibleWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>
#include <unordered_map>

namespace {

// A cell of the table, or a column's header (Row -1), to screen readers.
class CellAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface {
 public:
  CellAccessible(TListTable* view, int row, int column)
      : view_(view), row_(row), column_(column) {}

  // A reader can hold a cell while the model shrinks or the view goes, so the other queries ask
  // this first. A header's row of -1 passes the row test even in an empty table.
  bool isValid() const override {
    return view_ && view_->model() != nullptr &&
           column_ < view_->model()->columnCount() &&
           row_ < view_->model()->rowCount();
  }
  // A cell has no QObject behind it, which is why Cell registers it with Qt by hand and keeps its
  // id.
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(view_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !isValid()) return {};
    if (row_ < 0) {
      return view_->model()->headerData(column_, Qt::Horizontal).toString();
    }
    return view_->model()->index(row_, column_).data().toString();
  }

  QRect rect() const override {
    if (!isValid()) return {};
    if (row_ < 0) {
      const QHeaderView* header = view_->horizontalHeader();
      // The section's position is relative to the visible part of the header, so sideways
      // scrolling is already counted in.
      return QRect(header->mapToGlobal(
                       QPoint(header->sectionViewportPosition(column_), 0)),
                   QSize(header->sectionSize(column_), header->height()));
    }
    QRect area = view_->visualRect(view_->model()->index(row_, column_));
    // visualRect answers in the viewport's coordinates, so the viewport does the mapping; the
    // view's own origin lies above the header.
    area.moveTopLeft(view_->viewport()->mapToGlobal(area.topLeft()));
    return area;
  }

  QAccessible::Role role() const override {
    return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    if (row_ < 0) return state;
    const QModelIndex index = view_->model()->index(row_, column_);
    state.selectable = true;
    state.focusable = true;
    state.selected = view_->selectionModel()->isSelected(index);
    // The current cell is the focused one, as Qt's own tables say, also
    // while the keyboard is elsewhere in the window.
    state.focused = view_->currentIndex().row() == row_ &&
                    view_->currentIndex().column() == column_;
    state.invisible = !view_->isVisible();
    // ChildIndex looks at rows alone: a cell scrolled out sideways is not reported as offscreen.
    state.offscreen = view_->ChildIndex(index) < 0;
    return state;
  }

  // A header yields no cell interface, and TableAccessible::indexOfChild tells headers from cells
  // by that.
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface && row_ >= 0) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    return nullptr;
  }

  // The table cell's part.
  bool isSelected() const override { return state().selected; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  // Defined below TableAccessible, whose complete type it needs.
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QAccessibleInterface* table() const override { return parent(); }

 private:
  QPointer<TListTable> view_;
  int row_;
  int column_;
};

// The table: every row and column to its table interface, the headers and
// the rows in view as its children. Its cells' interfaces are made once
// each, as a screen reader reaches them, and go when the rows change.
class TableAccessible : public QAccessibleWidget,
                        public QAccessibleTableInterface {
 public:
  explicit TableAccessible(TListTable* view)
      : QAccessibleWidget(view, QAccessible::Table) {}
  ~TableAccessible() override { Forget(); }

  TListTable* View() const { return static_cast<TListTable*>(widget()); }
  int Columns() const { return View()->model()->columnCount(); }

  // The cell's interface (row -1: the column's header), made on first use.
  QAccessibleInterface* Cell(int row, int column) const {
    // Adding 1 to the row gives the headers the keys from 0 up. With 3 columns, the header of
    // column 1 has key 1 and the cell at row 2, column 1 has (2 + 1) * 3 + 1 = 10. The product is
    // taken in 64 bits, since rows times columns may not fit an int. The key depends on the column
    // count, so entries made under another count would name the wrong cells.
    const auto key = static_cast<qint64>(row + 1) * Columns() + column;
    const auto found = cells_.find(key);
    if (found != cells_.end()) return QAccessible::accessibleInterface(found->second);
    auto* cell = new CellAccessible(View(), row, column);
    // From here Qt's registry owns the object; it goes through deleteAccessibleInterface in
    // Forget, not by a delete here.
    const QAccessible::Id id = QAccessible::registerAccessibleInterface(cell);
    cells_.emplace(key, id);
    return cell;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) {
      return static_cast<QAccessibleTableInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
  }

  // One row of headers plus the rows in view: 3 columns and 10 rows in view make 33 children.
  int childCount() const override {
    return Columns() * (1 + View()->RowsInView());
  }
  QAccessibleInterface* child(int index) const override {
    const int columns = Columns();
    if (index < 0 || columns == 0 || index >= childCount()) return nullptr;
    // The inverse of TListTable::ChildIndex. With 3 columns and row 100 first in view, child 7
    // gives 7 / 3 - 1 = 1 and 7 % 3 = 1, so row 101, column 1; children 0 to 2 give -1, the
    // headers. The test for no columns above also guards this division.
    const int row = index / columns - 1;
    return Cell(row < 0 ? -1 : View()->FirstRowInView() + row,
                index % columns);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    auto* cell = child != nullptr
                     ? const_cast<QAccessibleInterface*>(child)
                           ->tableCellInterface()
                     : nullptr;
    if (cell == nullptr) {
      if (child == nullptr || child->role() != QAccessible::ColumnHeader) {
        return -1;
      }
      for (int column = 0; column < Columns(); ++column) {
        // Comparing pointers works because Cell returns the same object for a key until Forget
        // runs.
        if (Cell(-1, column) == child) return column;
      }
      return -1;
    }
    return View()->ChildIndex(
        View()->model()->index(cell->rowIndex(), cell->columnIndex()));
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QModelIndex index =
        View()->indexAt(View()->viewport()->mapFromGlobal(QPoint(x, y)));
    return index.isValid() ? Cell(index.row(), index.column()) : nullptr;
  }

  // The table's part: every row.
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    // Cell makes and registers whatever it is asked for, so the range is checked before the call.
    if (row < 0 || row >= rowCount() || column < 0 || column >= Columns()) {
      return nullptr;
    }
    return Cell(row, column);
  }
  int columnCount() const override { return Columns(); }
  int rowCount() const override { return View()->model()->rowCount(); }
  QString columnDescription(int column) const override {
    return View()->model()->headerData(column, Qt::Horizontal).toString();
  }
  QString rowDescription(int) const override { return {}; }
  QList<int> selectedRows() const override {
    QList<int> rows;
    for (const QItemSelectionRange& range :
         View()->selectionModel()->selection()) {
      for (int row = range.top(); row <= range.bottom(); ++row) rows << row;
    }
    // Selection ranges may share rows: 4 to 5 and 2 to 4 give 4, 5, 2, 3, 4, which becomes 2, 3,
    // 4, 5. unique drops neighbours alone, hence the sort first.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
  }
  int selectedRowCount() const override {
    return static_cast<int>(selectedRows().size());
  }
  // Counts the selected rows out of view too, so it can exceed the length of selectedCells.
  int selectedCellCount() const override {
    return selectedRowCount() * Columns();
  }
  // Of the rows in view: a million selected cells are no list to hand out.
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    const int first = View()->FirstRowInView();
    for (int row = first; row < first + View()->RowsInView(); ++row) {
      if (!isRowSelected(row)) continue;
      for (int column = 0; column < Columns(); ++column) {
        cells << Cell(row, column);
      }
    }
    return cells;
  }
  QList<int> selectedColumns() const override { return {}; }
  int selectedColumnCount() const override { return 0; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override {
    return View()->selectionModel()->isRowSelected(row, QModelIndex());
  }
  bool selectRow(int row) override {
    if (row < 0 || row >= rowCount()) return false;
    // Without a Clear flag the rows already selected stay so; the Rows flag widens the index in
    // column 0 to the whole row.
    View()->selectionModel()->select(
        View()->model()->index(row, 0),
        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return true;
  }
  bool unselectRow(int row) override {
    if (row < 0 || row >= rowCount()) return false;
    View()->selectionModel()->select(
        View()->model()->index(row, 0),
        QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
  }
  bool selectColumn(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // The rows are others now: the cells made go.
  void modelChange(QAccessibleTableModelChangeEvent*) override { Forget(); }

 private:
  // The map must be emptied along with the interfaces, or Cell would look up ids that no longer
  // name anything.
  void Forget() {
    for (const auto& [key, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    cells_.clear();
  }

  // Mutable because Qt's const queries reach Cell, which fills it.
  mutable std::unordered_map<qint64, QAccessible::Id> cells_;
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
  // The cast holds as long as the table's interface comes from ListTableAccessible.
  auto* table =
      static_cast<TableAccessible*>(QAccessible::queryAccessibleInterface(
          view_.data()));
  if (table == nullptr) return {};
  return {table->Cell(-1, column_)};
}

// The focus on the current cell, by its child index.
void SendFocus(TListTable* view, const QModelIndex& current) {
  if (!QAccessible::isActive() || !current.isValid()) return;
  // A current cell whose row is out of view has no child number, so no event is sent for it.
  const int child = view->ChildIndex(current);
  if (child < 0) return;
  QAccessibleEvent event(view, QAccessible::Focus);
  event.setChild(child);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

int TListTable::FirstRowInView() const {
  const int first = rowAt(0);
  return first < 0 ? 0 : first;
}

int TListTable::RowsInView() const {
  if (model() == nullptr || model()->rowCount() == 0) return 0;
  const int first = rowAt(0);
  if (first < 0) return 0;
  int last = rowAt(viewport()->height() - 1);
  // No row at the bottom edge means the rows end above it, so the model's last one counts: 4 rows
  // in a tall view give 3 - 0 + 1 = 4.
  if (last < 0) last = model()->rowCount() - 1;
  return last - first + 1;
}

int TListTable::ChildIndex(const QModelIndex& index) const {
  if (!index.isValid() || model() == nullptr) return -1;
  const int row = index.row() - FirstRowInView();
  if (row < 0 || row >= RowsInView()) return -1;
  // With 3 columns and row 100 first in view, row 102, column 1 gives 3 * (1 + 2) + 1 = 10.
  return model()->columnCount() * (1 + row) + index.column();
}

// The view's own events name cells by indices of every row; these name
// them as the table's interface does, once the current row is in view.
void TListTable::currentChanged(const QModelIndex& current,
                                const QModelIndex& previous) {
  // The base call goes past QTableView, whose version would send a focus event with its own
  // numbering. It comes first because it may scroll, which changes the child numbers.
  QAbstractItemView::currentChanged(current, previous);
  SendFocus(this, current);
}

// One event for the whole change: selecting a million rows is no million
// events.
void TListTable::selectionChanged(const QItemSelection& selected,
                                  const QItemSelection& deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
  if (!QAccessible::isActive()) return;
  QAccessibleEvent event(this, QAccessible::SelectionWithin);
  QAccessible::updateAccessibility(&event);
}

void TListTable::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  // Gaining the focus need not change the current cell, so currentChanged alone would leave the
  // reader untold.
  SendFocus(this, currentIndex());
}

// Has the form of a Qt accessibility factory; nullptr for other objects leaves them to Qt's
// remaining factories.
QAccessibleInterface* ListTableAccessible(const QString& /*key*/,
                                          QObject* object) {
  if (auto* view = dynamic_cast<TListTable*>(object)) {
    return new TableAccessible(view);
  }
  return nullptr;
}

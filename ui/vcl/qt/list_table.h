#ifndef PELKONV_UI_VCL_QT_LIST_TABLE_H_
#define PELKONV_UI_VCL_QT_LIST_TABLE_H_

// The owner-data list's table view on Qt, as screen readers meet it: a
// table of every row and column (its row and column counts, any cell, the
// selected rows, the column headers), whose children are only the column
// headers and the cells of the rows in view. A screen reader that walks
// the children of a list of a million rows so costs a screenful, not
// minutes. Child i is column i's header for i below the column count, then
// the cells of the rows in view, row by row; the focus and selection
// events name their cell by that index, which the view sends itself once
// the current row is in view.

#include <QAccessible>
#include <QTableView>

class TListTable : public QTableView {
 public:
  using QTableView::QTableView;

  // The child index of a cell in view (see above), or -1.
  int ChildIndex(const QModelIndex& index) const;
  // The first row in view and how many rows are in view, at least partly.
  int FirstRowInView() const;
  int RowsInView() const;

 protected:
  void currentChanged(const QModelIndex& current,
                      const QModelIndex& previous) override;
  void selectionChanged(const QItemSelection& selected,
                        const QItemSelection& deselected) override;
  void focusInEvent(QFocusEvent* event) override;
};

// The factory of the table's accessible interface, for
// QAccessible::installFactory.
QAccessibleInterface* ListTableAccessible(const QString& key, QObject* object);

#endif  // PELKONV_UI_VCL_QT_LIST_TABLE_H_

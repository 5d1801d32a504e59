#ifndef PELKONV_UI_VCL_COMCTRLS_H_
#define PELKONV_UI_VCL_COMCTRLS_H_

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/vcl/controls.h"

// A horizontal bar drawn in segments, filled from 0 up to Position of Max
// (100 at first). Max is at least 0, Position from 0 to Max; a value beyond
// is moved to the nearest end. Changes are drawn when the form is next
// repainted.
class TProgressBar : public TControl {
 public:
  explicit TProgressBar(TForm* Parent);

  std::int64_t Max() const;
  void SetMax(std::int64_t Max);
  std::int64_t Position() const;
  void SetPosition(std::int64_t Position);

 private:
  std::int64_t max_ = 100;
  std::int64_t position_ = 0;
};

// A report list whose items the program keeps itself (owner data): the
// list asks OnData for the texts of the items it shows, and nothing else,
// however many there are. Rows are all of one height; a click, the arrows,
// Shift and Ctrl select one or more items; screen readers read it as a
// table with its column headers.
class TListView : public TControl {
 public:
  // An item's text in a column, both from 0. A failure leaves the cell
  // empty.
  using TDataEvent = std::function<std::string(int Item, int Column)>;

  explicit TListView(TForm* Parent);

  // Adds a column with its header; its width in pixels of a 96-dpi
  // screen. The last column fills what is left of the list's width.
  void AddColumn(const std::string& Caption, int Width);

  // Makes a column as wide as the widest of Texts and its header in the
  // list's font, with the room the list leaves around a cell's text; the
  // last column still fills what is left.
  void FitColumn(int Column, const std::vector<std::string>& Texts);

  // The number of items; the list shows them anew, none selected.
  int ItemCount() const { return itemCount_; }
  void SetItemCount(int Count);

  // The item with the focus, from 0; -1: none. Setting it selects that
  // item alone and shows it.
  int ItemIndex() const;
  void SetItemIndex(int Index);
  // The selected items, in their order.
  std::vector<int> SelectedItems() const;
  void SelectAll();

  TDataEvent OnData;
  // The item with the focus has changed.
  TNotifyEvent OnSelectItem;
  // Runs OnSelectItem.
  void SelectItem();

 private:
  int itemCount_ = 0;
};

#endif  // PELKONV_UI_VCL_COMCTRLS_H_

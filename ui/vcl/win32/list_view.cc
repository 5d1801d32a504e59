// The owner-data list on Win32: the common controls' report list view with
// LVS_OWNERDATA, which asks its form (LVN_GETDISPINFO) for the text of each
// cell it draws or a screen reader reads, and keeps no items of its own.

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "conversion/text/wide_text.h"
#include "ui/vcl/comctrls.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/scaling.h"
#include "ui/vcl/win32/handles.h"

namespace {

class ListHandle : public TControlHandle {
 public:
  explicit ListHandle(TForm* parent)
      : TControlHandle(parent, WC_LISTVIEWW,
                       WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA |
                           LVS_SHOWSELALWAYS,
                       WS_EX_CLIENTEDGE, true) {
    ::SendMessageW(hwnd(), LVM_SETEXTENDEDLISTVIEWSTYLE,
                   LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
  }

  // The text last handed to the control, which reads it after the
  // notification has returned.
  std::wstring cell;
  int columns = 0;
};

// The pixels of a 96-dpi screen around a cell's text, both sides.
constexpr int kCellRoom = 14;

ListHandle& List(const TListView& list) {
  return static_cast<ListHandle&>(list.Handle());
}

void SetState(HWND list, int item, UINT state, UINT mask) {
  LVITEMW change = {};
  change.stateMask = mask;
  change.state = state;
  ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(item),
                 reinterpret_cast<LPARAM>(&change));
}

}  // namespace

TListView::TListView(TForm* Parent)
    : TControl(Parent, std::make_unique<ListHandle>(Parent)) {
  TabStop = true;
}

void TListView::AddColumn(const std::string& Caption, int Width) {
  ListHandle& handle = List(*this);
  std::wstring text = pelkonv::WideFromUtf8(Caption);
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.pszText = text.data();
  column.cx = Scaled(Width);
  column.iSubItem = handle.columns;
  ::SendMessageW(handle.hwnd(), LVM_INSERTCOLUMNW,
                 static_cast<WPARAM>(handle.columns),
                 reinterpret_cast<LPARAM>(&column));
  ++handle.columns;
}

// The system's own measure of a text in the list's font leaves out the
// room it keeps around a cell's text, a few pixels each side.
void TListView::FitColumn(int Column, const std::vector<std::string>& Texts) {
  ListHandle& handle = List(*this);
  wchar_t header[128] = {};
  LVCOLUMNW column = {};
  column.mask = LVCF_TEXT;
  column.pszText = header;
  column.cchTextMax = 128;
  ::SendMessageW(handle.hwnd(), LVM_GETCOLUMNW, static_cast<WPARAM>(Column),
                 reinterpret_cast<LPARAM>(&column));
  const auto widthOf = [&handle](const std::wstring& text) {
    return static_cast<int>(
        ::SendMessageW(handle.hwnd(), LVM_GETSTRINGWIDTHW, 0,
                       reinterpret_cast<LPARAM>(text.c_str())));
  };
  int widest = widthOf(header);
  for (const std::string& text : Texts) {
    widest = std::max(widest, widthOf(pelkonv::WideFromUtf8(text)));
  }
  ::SendMessageW(handle.hwnd(), LVM_SETCOLUMNWIDTH,
                 static_cast<WPARAM>(Column), widest + Scaled(kCellRoom));
  FillLastColumn(handle);
}

void FillLastColumn(TControlHandle& list) {
  const auto& handle = static_cast<ListHandle&>(list);
  if (handle.columns == 0) return;
  ::SendMessageW(handle.hwnd(), LVM_SETCOLUMNWIDTH,
                 static_cast<WPARAM>(handle.columns - 1),
                 LVSCW_AUTOSIZE_USEHEADER);
}

void TListView::SetItemCount(int Count) {
  itemCount_ = Count < 0 ? 0 : Count;
  const HWND list = Handle().hwnd();
  SetState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
  ::SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(itemCount_), 0);
  ::InvalidateRect(list, nullptr, TRUE);
  SelectItem();
}

int TListView::ItemIndex() const {
  return static_cast<int>(::SendMessageW(Handle().hwnd(), LVM_GETNEXTITEM,
                                         static_cast<WPARAM>(-1),
                                         LVNI_FOCUSED));
}

void TListView::SetItemIndex(int Index) {
  const HWND list = Handle().hwnd();
  SetState(list, -1, 0, LVIS_SELECTED);
  if (Index < 0 || Index >= itemCount_) return;
  SetState(list, Index, LVIS_SELECTED | LVIS_FOCUSED,
           LVIS_SELECTED | LVIS_FOCUSED);
  // Shift with a click or a key extends the selection from here.
  ::SendMessageW(list, LVM_SETSELECTIONMARK, 0, Index);
  ::SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(Index), FALSE);
}

std::vector<int> TListView::SelectedItems() const {
  std::vector<int> items;
  const HWND list = Handle().hwnd();
  int item = -1;
  while ((item = static_cast<int>(::SendMessageW(
              list, LVM_GETNEXTITEM, static_cast<WPARAM>(item),
              LVNI_SELECTED))) >= 0) {
    items.push_back(item);
  }
  return items;
}

void TListView::SelectAll() {
  SetState(Handle().hwnd(), -1, LVIS_SELECTED, LVIS_SELECTED);
}

// The texts come from OnData; a change of the focused item is the list's
// OnSelectItem.
LRESULT NotifyList(TListView& list, const NMHDR& header) {
  switch (header.code) {
    case LVN_GETDISPINFOW: {
      auto& info = const_cast<NMLVDISPINFOW&>(
          reinterpret_cast<const NMLVDISPINFOW&>(header));
      if ((info.item.mask & LVIF_TEXT) == 0 || !list.OnData) return 0;
      ListHandle& handle = List(list);
      // A cell drawn is no place for a message box, which would draw the
      // list again: a cell whose text cannot be had stays empty.
      handle.cell.clear();
      try {
        handle.cell = pelkonv::WideFromUtf8(
            list.OnData(info.item.iItem, info.item.iSubItem));
      } catch (const std::exception&) {
      }
      if (info.item.cchTextMax > 0) {
        const std::size_t room =
            static_cast<std::size_t>(info.item.cchTextMax) - 1;
        const std::size_t length = std::min(handle.cell.size(), room);
        handle.cell.copy(info.item.pszText, length);
        info.item.pszText[length] = L'\0';
      }
      return 0;
    }
    case LVN_ITEMCHANGED: {
      const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
      if (((change.uNewState ^ change.uOldState) & LVIS_FOCUSED) != 0 &&
          (change.uNewState & LVIS_FOCUSED) != 0) {
        list.SelectItem();
      }
      return 0;
    }
    default:
      return 0;
  }
}

// The system's list moves only its focus with Ctrl+Home and Ctrl+End; here
// they select the row they reach, as Home and End do.
bool HandleListKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN ||
      (msg.wParam != VK_HOME && msg.wParam != VK_END) ||
      (::GetKeyState(VK_CONTROL) & 0x8000) == 0 ||
      (::GetKeyState(VK_SHIFT) & 0x8000) != 0) {
    return false;
  }
  auto* list = dynamic_cast<TListView*>(ControlOf(msg.hwnd));
  if (list == nullptr) return false;
  if (list->ItemCount() > 0) {
    list->SetItemIndex(msg.wParam == VK_HOME ? 0 : list->ItemCount() - 1);
  }
  return true;
}

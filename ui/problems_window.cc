#include "ui/problems_window.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "pelkonv/paths.h"
#include "ui/Unit2.h"
#include "ui/problems_copy.h"
#include "ui/record_line_view.h"
#include "ui/vcl/busy_cursor.h"
#include "ui/vcl/clipbrd.h"

namespace {

// The designed client size, which is also the least.
constexpr int kWidth = 720;
constexpr int kHeight = 460;
constexpr int kMinWidth = 640;
constexpr int kMinHeight = 400;

constexpr int kMargin = 8;
constexpr int kGap = 6;
constexpr int kButtonHeight = 25;
constexpr int kComboHeight = 21;
constexpr int kLabelHeight = 13;
// Four lines of the fixed-pitch font and a scroll bar for longer lines.
constexpr int kMemoHeight = 88;

// The columns and their widths; "Rodzaj" is made as wide as the kinds the
// list holds, and "Opis" takes the rest.
constexpr struct {
  const char* caption;
  int width;
} kColumns[] = {{"Wiersz", 60}, {"Rodzaj", 230}, {"Opis", 300}};
enum { kLineColumn, kKindColumn, kTextColumn };

// The buttons from the right edge: "Zamknij" last.
constexpr int kButtonWidths[] = {75, 95, 75};

constexpr char kListName[] = "Problemy";
constexpr char kAllKinds[] = "Rodzaj: wszystkie";
constexpr char kRecordLabel[] = "Wiersz eksportu:";
constexpr char kListFilter[] =
    "Pliki tekstowe (*.txt)|*.txt|Wszystkie pliki (*.*)|*.*";

std::string Stem(const std::string& name) {
  return pelkonv::BytesFromPath(pelkonv::PathFromBytes(name).stem());
}

}  // namespace

std::string ProblemsCaption(const std::string& ExportName) {
  return "Problemy w pliku " + ExportName;
}

std::string SavedListName(const std::string& ExportName) {
  return Stem(ExportName) + "-problemy.txt";
}

TProblemsForm::TProblemsForm(TComponent* Owner,
                             const pelkonv::TProblemList& List)
    : TForm(Owner), list_(List) {
  SetCaption(ProblemsCaption(list_.ExportName()));
  SetClientSize(kWidth, kHeight);
  SetMinClientSize(kMinWidth, kMinHeight);
  SetPosition(poDefault);

  ComboBox1 = new TComboBox(this);
  ComboBox1->TabOrder = 0;
  ComboBox1->AddItem(kAllKinds);
  for (const pelkonv::TKindCount& kind : list_.Kinds()) {
    ComboBox1->AddItem(kind.Counted);
  }
  ComboBox1->SetItemIndex(0);
  ComboBox1->OnChange = [this](TObject* Sender) { ComboBox1Change(Sender); };

  ListView1 = new TListView(this);
  ListView1->TabOrder = 1;
  ListView1->SetAccessibleName(kListName);
  for (const auto& column : kColumns) {
    ListView1->AddColumn(column.caption, column.width);
  }
  std::vector<std::string> kindNames;
  for (const pelkonv::TKindCount& kind : list_.Kinds()) {
    kindNames.push_back(list_.KindName(kind.Kind));
  }
  ListView1->FitColumn(kKindColumn, kindNames);
  ListView1->OnData = [this](int Item, int Column) {
    return ListView1Data(Item, Column);
  };
  ListView1->OnSelectItem = [this](TObject* Sender) {
    ListView1SelectItem(Sender);
  };

  Memo1 = new TMemo(this);

  Label1 = new TLabel(this);
  Label1->SetCaption(kRecordLabel);
  Label1->SetFocusControl(Memo1);

  Button1 = new TButton(this);
  Button1->SetCaption("&Kopiuj");
  Button1->TabOrder = 2;
  Button1->OnClick = [this](TObject* Sender) { Button1Click(Sender); };

  Button2 = new TButton(this);
  Button2->SetCaption("&Zapisz listę…");
  Button2->TabOrder = 3;
  Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };

  Button3 = new TButton(this);
  Button3->SetCaption("Zamknij");
  Button3->TabOrder = 4;
  Button3->Cancel = true;
  Button3->OnClick = [this](TObject* Sender) { Button3Click(Sender); };

  SaveDialog1 = new TSaveDialog(this);

  OnResize = [this](TObject* Sender) { FormResize(Sender); };
  OnKeyDown = [this](TObject* Sender, unsigned short& Key, TShiftState Shift) {
    FormKeyDown(Sender, Key, Shift);
  };
  ActiveControl = ListView1;
  FormResize(this);

  ListView1->SetItemCount(
      static_cast<int>(std::min<std::int64_t>(list_.Size(), INT_MAX)));
  ListView1->SetItemIndex(0);
}

// The list and the record line share what the window's size leaves; the
// buttons stay in its bottom right corner.
void TProblemsForm::FormResize(TObject* /*Sender*/) {
  const int width = std::max(ClientWidth(), kMinWidth);
  const int height = std::max(ClientHeight(), kMinHeight);
  const int inner = width - 2 * kMargin;
  ComboBox1->SetBounds(kMargin, kMargin, 320, kComboHeight);
  const int buttonTop = height - kMargin - kButtonHeight;
  const int memoTop = buttonTop - kGap - kMemoHeight;
  const int labelTop = memoTop - 2 - kLabelHeight;
  const int listTop = kMargin + kComboHeight + kGap;
  ListView1->SetBounds(kMargin, listTop, inner, labelTop - kGap - listTop);
  Label1->SetBounds(kMargin, labelTop, inner, kLabelHeight);
  Memo1->SetBounds(kMargin, memoTop, inner, kMemoHeight);
  TButton* const buttons[] = {Button1, Button2, Button3};
  int right = width - kMargin;
  for (int i = 2; i >= 0; --i) {
    right -= kButtonWidths[i];
    buttons[i]->SetBounds(right, buttonTop, kButtonWidths[i], kButtonHeight);
    right -= kGap;
  }
}

std::int64_t TProblemsForm::RowOf(int Item) const {
  return filtered_ ? rows_.at(static_cast<std::size_t>(Item)) : Item;
}

// The first entry shows every kind, the others one kind each, in the order
// of the list's kinds.
void TProblemsForm::ComboBox1Change(TObject* /*Sender*/) {
  const int index = ComboBox1->ItemIndex();
  filtered_ = index > 0;
  rows_.clear();
  std::int64_t count = list_.Size();
  if (filtered_) {
    rows_ = list_.RowsOfKind(
        list_.Kinds().at(static_cast<std::size_t>(index - 1)).Kind);
    count = static_cast<std::int64_t>(rows_.size());
  }
  ListView1->SetItemCount(
      static_cast<int>(std::min<std::int64_t>(count, INT_MAX)));
  ListView1->SetItemIndex(0);
}

std::string TProblemsForm::ListView1Data(int Item, int Column) {
  const pelkonv::TProblemRow row = list_.At(RowOf(Item));
  switch (Column) {
    case kLineColumn:
      return std::to_string(row.Line);
    case kKindColumn:
      return list_.KindName(row.Kind);
    default:
      return row.Text;
  }
}

void TProblemsForm::ListView1SelectItem(TObject* /*Sender*/) {
  const int item = ListView1->ItemIndex();
  if (item < 0 || item >= ListView1->ItemCount()) {
    Memo1->SetText("");
    return;
  }
  const std::int64_t row = RowOf(item);
  const TRecordLineView view =
      RecordLineView(list_.RecordLine(row), list_.Columns(row));
  Memo1->SetText(view.Text);
  for (const pelkonv::TColumnSpan& span : view.Marked) {
    Memo1->Highlight(TRecordLineView::kRecordLine, span.First - 1,
                     span.Last - span.First + 1);
  }
}

// Ctrl+A selects every item shown, Ctrl+C copies the selected ones,
// wherever the focus is but in the record line, which copies its own text.
void TProblemsForm::FormKeyDown(TObject* Sender, unsigned short& Key,
                                TShiftState Shift) {
  if (Sender == Memo1 || !Shift.Ctrl || Shift.Alt || Shift.Shift) return;
  if (Key == 'A') {
    ListView1->SelectAll();
    Key = 0;
  } else if (Key == 'C') {
    Button1Click(this);
    Key = 0;
  }
}

// The selected problems as the lines pelkonv-cli writes for them, under
// the busy cursor, with the progress window over a long copy; the memory
// the text took is given back once the clipboard has it. For more than
// the clipboard takes, the window offers to save the whole list instead.
void TProblemsForm::Button1Click(TObject* /*Sender*/) {
  std::vector<std::int64_t> rows;
  {
    const std::vector<int> items = ListView1->SelectedItems();
    if (items.empty()) return;
    if (items.size() > kClipboardRows) {
      const int chosen = Application->QuestionBox(
          TooManyToCopyText(static_cast<std::int64_t>(items.size())),
          kTooManyCaption, pelkonv::miInformation,
          {kSaveListCaption, kNoCopyCaption}, 0, 1, {});
      if (chosen == 0) Button2Click(this);
      return;
    }
    rows.reserve(items.size());
    for (const int item : items) rows.push_back(RowOf(item));
  }
  {
    const TBusyCursor busy;
    // Closed however the copy ends, a failure to read the list included.
    struct TProgress {
      TForm2* Form = nullptr;
      ~TProgress() {
        if (Form != nullptr) Form->Close();
      }
    } progress;
    if (rows.size() > kCopyProgressRows) {
      progress.Form = new TForm2(this);
      progress.Form->ProgressBar1->SetMax(
          static_cast<std::int64_t>(rows.size()));
      progress.Form->Show();
    }
    std::string lines =
        CopiedLines(list_, rows, [form = progress.Form](std::size_t done) {
          if (form == nullptr) return;
          form->ProgressBar1->SetPosition(static_cast<std::int64_t>(done));
          form->Repaint();
        });
    Clipboard()->SetAsText(lines);
  }
  GiveBackMemory();
}

// The dialog suggests "NAZWA-problemy.txt" beside the export; the list is
// written whole or not at all, and the question still waits for its answer.
void TProblemsForm::Button2Click(TObject* /*Sender*/) {
  namespace fs = std::filesystem;
  const fs::path exportPath =
      fs::absolute(pelkonv::PathFromBytes(list_.ExportPath()));
  SaveDialog1->Filter = kListFilter;
  SaveDialog1->FilterIndex = 1;
  SaveDialog1->DefaultExt = "txt";
  SaveDialog1->InitialDir = pelkonv::BytesFromPath(exportPath.parent_path());
  SaveDialog1->FileName = pelkonv::BytesFromPath(
      exportPath.parent_path() /
      pelkonv::PathFromBytes(SavedListName(list_.ExportName())));
  if (SaveDialog1->Execute()) list_.Save(SaveDialog1->FileName);
  ListView1->SetFocus();
}

void TProblemsForm::Button3Click(TObject* /*Sender*/) { Close(); }

#ifndef PELKONV_UI_PROBLEMS_WINDOW_H_
#define PELKONV_UI_PROBLEMS_WINDOW_H_

#include <cstdint>
#include <string>
#include <vector>

#include "pelkonv/problem_list.h"
#include "ui/vcl/comctrls.h"
#include "ui/vcl/dialogs.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/stdctrls.h"

// The caption of the question's button that opens the window.
inline constexpr char kShowAllCaption[] = "Pokaż &wszystkie…";

// Every problem of a run, opened from the question before replacing and
// modal over it: the kind to show, the list of problems ("Wiersz", "Rodzaj",
// "Opis"), the record line of the selected one with its columns marked, and
// the buttons that copy the selected problems as pelkonv-cli writes them,
// save the whole list as its standard error, and close the window (also
// Escape). Sizeable, at least its designed size.
class TProblemsForm : public TForm {
 public:
  TComboBox* ComboBox1;
  TListView* ListView1;
  TLabel* Label1;
  TMemo* Memo1;
  TButton* Button1;  // Kopiuj
  TButton* Button2;  // Zapisz listę…
  TButton* Button3;  // Zamknij
  TSaveDialog* SaveDialog1;

  // The list is the run's, valid while the form is shown.
  TProblemsForm(TComponent* Owner, const pelkonv::TProblemList& List);

  void ComboBox1Change(TObject* Sender);
  std::string ListView1Data(int Item, int Column);
  void ListView1SelectItem(TObject* Sender);
  void FormKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
  void Button1Click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3Click(TObject* Sender);
  void FormResize(TObject* Sender);

 private:
  // The list's row of an item shown.
  std::int64_t RowOf(int Item) const;

  const pelkonv::TProblemList& list_;
  // The rows of the kind chosen; empty when all are shown.
  std::vector<std::int64_t> rows_;
  bool filtered_ = false;
};

// "Problemy w pliku eksport.txt"
std::string ProblemsCaption(const std::string& ExportName);
// "eksport-problemy.txt" for "eksport.txt": the saved list's suggested name.
std::string SavedListName(const std::string& ExportName);

#endif  // PELKONV_UI_PROBLEMS_WINDOW_H_

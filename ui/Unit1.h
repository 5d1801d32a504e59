#ifndef PELKONV_UI_UNIT1_H_
#define PELKONV_UI_UNIT1_H_

#include <string>

#include "ui/vcl/dialogs.h"
#include "ui/vcl/extctrls.h"
#include "ui/vcl/forms.h"
#include "ui/vcl/stdctrls.h"

// The main window: the export's path, the date order, the target and the
// buttons that start a conversion, show the program's information, end the
// program and find the export. The export's path may come as the program's argument or
// as a file dropped onto the window.
class TForm1 : public TForm {
 public:
  TEdit* Edit1;
  TButton* Button1;
  TButton* Button2;
  TButton* Button3;
  TButton* Button4;
  TOpenDialog* OpenDialog1;
  TRadioButton* RadioButton1;
  TRadioButton* RadioButton2;
  TRadioButton* RadioButton3;
  TRadioGroup* RadioGroup1;
  TLabel* Label1;
  // The target: the files for DX4WIN, or standard ADIF 3 for the other
  // programs, with the station's call for those.
  TRadioButton* RadioButton4;
  TRadioButton* RadioButton5;
  TRadioGroup* RadioGroup2;
  TEdit* Edit2;
  TLabel* Label2;

  void Edit1KeyPress(TObject* Sender, char& Key);
  void Button1click(TObject* Sender);
  void Button2Click(TObject* Sender);
  void Button3click(TObject* Sender);
  void Button4Click(TObject* Sender);
  void RadioButton4Click(TObject* Sender);
  void Edit2KeyPress(TObject* Sender, char& Key);

  void FormDropFile(TObject* Sender, const std::string& FileName);

  explicit TForm1(TComponent* Owner);

 private:
  // The folder of the file last chosen in the dialog; empty before that.
  std::string chosenFolder_;
};

extern TForm1* Form1;

#endif  // PELKONV_UI_UNIT1_H_

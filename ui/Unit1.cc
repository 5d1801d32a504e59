#include "ui/Unit1.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "conversion/texts.h"
#include "pelkonv/log_converter.h"
#include "pelkonv/paths.h"
#include "pelkonv/user_interface.h"
#include "ui/Unit2.h"
#include "ui/dialog_start.h"
#include "ui/main_window_texts.h"
#include "ui/problems_box.h"
#include "ui/problems_window.h"
#include "ui/vcl/command_line.h"

TForm1* Form1 = nullptr;

namespace {

// The text without the spaces around it.
std::string Trimmed(const std::string& text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

constexpr char kFileFilter[] = "TXT file (*.TXT)|*.TXT|All files (*.*)|*.*";

// The progress window follows every record, but drawing it costs more than
// converting a record, so it is drawn at most this often, and once more
// before it closes.
constexpr std::chrono::milliseconds kRepaintInterval(33);
constexpr int kRecordsPerClockRead = 64;

// The problems window, modal over the question, gone once it is closed.
void ShowProblems(const pelkonv::TProblemList& list) {
  const std::unique_ptr<TProblemsForm> form =
      std::make_unique<TProblemsForm>(nullptr, list);
  form->ShowModal();
}

// What a conversion shows, through the application's message boxes and the
// progress window Form2.
class TFormsUserInterface : public pelkonv::TUserInterface {
 public:
  void MessageBox(const std::string& text, const std::string& caption,
                  pelkonv::TMessageIcon icon) override {
    Application->MessageBox(text, caption, icon);
  }

  void CreateProgress() override {
    Form2 = new TForm2(Application);
    lastRepaint_ = {};
    sinceClock_ = 0;
  }
  void SetProgressMax(std::int64_t max) override {
    Form2->ProgressBar1->SetMax(max);
  }
  void ShowProgress() override { Form2->Show(); }
  void SetProgressPosition(std::int64_t position) override {
    Form2->ProgressBar1->SetPosition(position);
  }
  void RepaintProgress() override {
    // Reading the clock costs about as much as converting a record, so it
    // is read only every few records.
    if (++sinceClock_ < kRecordsPerClockRead) return;
    sinceClock_ = 0;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastRepaint_ < kRepaintInterval) return;
    Form2->Repaint();
    lastRepaint_ = now;
  }
  // Drawn once more at the end: the last records shown, and what was
  // pressed since the last drawing dropped with the rest.
  void CloseProgress() override {
    Form2->Repaint();
    Form2->Close();
    Form2 = nullptr;
  }

  // The problems are shown in the question, with the first of each kind.
  void ReportProblem(std::int64_t /*line*/,
                     const std::string& /*text*/) override {}
  // The buttons: "Użyj ..." first and the default when the report names
  // an order, else "Zapisz"; "Pokaż wszystkie…" opens the problems window
  // over the box and answers nothing; Escape and closing the box mean
  // "Anuluj".
  pelkonv::TAnswer AskBeforeReplacing(
      const pelkonv::TProblemReport& report) override {
    std::vector<std::string> captions;
    std::vector<pelkonv::TAnswer> answers;
    std::vector<std::function<void()>> actions;
    if (report.Order) {
      captions.push_back(UseOrderCaption(*report.Order));
      answers.push_back(pelkonv::anUseOrder);
    }
    captions.push_back(kSaveCaption);
    answers.push_back(pelkonv::anSave);
    if (report.List != nullptr) {
      actions.resize(captions.size());
      captions.push_back(kShowAllCaption);
      answers.push_back(pelkonv::anCancel);
      actions.push_back([list = report.List] { ShowProblems(*list); });
    }
    captions.push_back(kCancelCaption);
    answers.push_back(pelkonv::anCancel);
    const int chosen = Application->QuestionBox(
        QuestionText(report), kQuestionCaption, pelkonv::miWarning, captions,
        0, static_cast<int>(captions.size()) - 1, actions);
    return answers.at(static_cast<std::size_t>(chosen));
  }
  bool KeepsProblemList() const override { return true; }
  void ReportProblemCount(const pelkonv::TProblemReport& /*report*/) override {
  }

 private:
  std::chrono::steady_clock::time_point lastRepaint_;
  int sinceClock_ = 0;
};

TFormsUserInterface UserInterface;
pelkonv::TLogConverter LogConverter(UserInterface);

}  // namespace

TForm1::TForm1(TComponent* Owner) : TForm(Owner) {
  SetCaption("Konwerter logu Vardun do formatu ADIF");
  SetClientSize(414, 213);
  SetPosition(poDefault);
  OnDropFile = [this](TObject* Sender, const std::string& FileName) {
    FormDropFile(Sender, FileName);
  };

  Edit1 = new TEdit(this);
  Edit1->SetBounds(24, 24, 273, 21);
  Edit1->TabOrder = 0;
  Edit1->OnKeyPress = [this](TObject* Sender, char& Key) {
    Edit1KeyPress(Sender, Key);
  };

  Button1 = new TButton(this);
  Button1->SetBounds(144, 88, 65, 25);
  Button1->SetCaption("&Start");
  Button1->TabOrder = 1;
  // Enter on the date order's or the target's radio buttons starts too.
  Button1->Default = true;
  Button1->OnClick = [this](TObject* Sender) { Button1click(Sender); };

  Button2 = new TButton(this);
  Button2->SetBounds(320, 88, 65, 25);
  Button2->SetCaption("&Info");
  Button2->TabOrder = 2;
  Button2->OnClick = [this](TObject* Sender) { Button2Click(Sender); };

  Button3 = new TButton(this);
  Button3->SetBounds(232, 88, 65, 25);
  Button3->SetCaption("&Koniec");
  Button3->TabOrder = 3;
  Button3->OnClick = [this](TObject* Sender) { Button3click(Sender); };

  Button4 = new TButton(this);
  Button4->SetBounds(320, 24, 65, 25);
  Button4->SetCaption("&Znajdź");
  Button4->TabOrder = 4;
  Button4->OnClick = [this](TObject* Sender) { Button4Click(Sender); };

  OpenDialog1 = new TOpenDialog(this);

  RadioButton1 = new TRadioButton(this);
  RadioButton1->SetBounds(32, 72, 81, 17);
  RadioButton1->SetCaption("DD-MM-RR");
  RadioButton1->TabOrder = 5;
  RadioButton1->SetChecked(true);

  RadioButton2 = new TRadioButton(this);
  RadioButton2->SetBounds(32, 88, 81, 17);
  RadioButton2->SetCaption("MM-DD-RR");
  RadioButton2->TabOrder = 6;

  RadioButton3 = new TRadioButton(this);
  RadioButton3->SetBounds(32, 104, 81, 17);
  RadioButton3->SetCaption("RR-MM-DD");
  RadioButton3->TabOrder = 7;

  RadioGroup1 = new TRadioGroup(this);
  RadioGroup1->SetBounds(24, 56, 97, 73);
  RadioGroup1->SetCaption("Format daty");
  RadioGroup1->TabOrder = 8;

  Label1 = new TLabel(this);
  Label1->SetBounds(32, 8, 66, 13);
  Label1->SetCaption("Plik  źródłowy");
  Label1->SetFocusControl(Edit1);

  // Below the rest: the frame with its own two radio buttons, which leave
  // the date order's as they are, and the station's call beside them.
  RadioGroup2 = new TRadioGroup(this);
  RadioGroup2->SetBounds(24, 136, 361, 57);
  RadioGroup2->SetCaption("Program docelowy");
  RadioGroup2->TabOrder = 11;

  RadioButton4 = new TRadioButton(this);
  RadioButton4->SetBounds(32, 152, 225, 17);
  RadioButton4->SetCaption("&DX4WIN");
  RadioButton4->TabOrder = 9;
  RadioButton4->SetGroup(RadioGroup2);
  RadioButton4->OnClick = [this](TObject* Sender) {
    RadioButton4Click(Sender);
  };

  RadioButton5 = new TRadioButton(this);
  RadioButton5->SetBounds(32, 168, 225, 17);
  RadioButton5->SetCaption("Inne &programy (ADIF 3: .adi i .adx)");
  RadioButton5->TabOrder = 10;
  RadioButton5->SetGroup(RadioGroup2);
  RadioButton5->OnClick = RadioButton4->OnClick;

  Edit2 = new TEdit(this);
  Edit2->SetBounds(264, 169, 113, 21);
  Edit2->TabOrder = 12;
  Edit2->OnKeyPress = [this](TObject* Sender, char& Key) {
    Edit2KeyPress(Sender, Key);
  };

  Label2 = new TLabel(this);
  Label2->SetBounds(264, 157, 70, 13);
  Label2->SetCaption("Znak s&tacji:");
  Label2->SetFocusControl(Edit2);

  // Greys the station's call out, through RadioButton4Click.
  RadioButton4->SetChecked(true);

  // The export named on the command line; the user still chooses the date
  // order and starts.
  if (ParamCount() >= 1) Edit1->SetText(ParamStr(1));
}

void TForm1::Edit1KeyPress(TObject* /*Sender*/, char& Key) {
  if (Key != '\r') return;
  Key = 0;
  Button1click(this);
}

// The station's call counts only for the other programs' files, and is
// checked before anything is read. When the user answers the question with
// another date order, its radio button is checked and the export converted
// again with it, once.
void TForm1::Button1click(TObject* /*Sender*/) {
  pelkonv::TDateOrder order = pelkonv::dfDDMMRR;
  if (RadioButton3->Checked()) {
    order = pelkonv::dfRRMMDD;
  } else if (RadioButton2->Checked()) {
    order = pelkonv::dfMMDDRR;
  }
  pelkonv::TTarget target = pelkonv::tgDX4WIN;
  std::string stationCall;
  if (RadioButton5->Checked()) {
    target = pelkonv::tgADIF;
    stationCall = Trimmed(Edit2->Text());
    if (!stationCall.empty() && !pelkonv::IsStationCall(stationCall)) {
      Application->MessageBox(kNotACallPrefix + stationCall + kNotACallSuffix,
                              pelkonv::texts::kErrorCaption,
                              pelkonv::miError);
      Edit2->SetFocus();
      return;
    }
  }
  if (const auto again =
          LogConverter.Convert(Edit1->Text(), order, target, stationCall)) {
    TRadioButton* const orderButtons[] = {RadioButton1, RadioButton2,
                                          RadioButton3};
    orderButtons[*again]->SetChecked(true);
    LogConverter.Convert(Edit1->Text(), *again, target, stationCall);
  }
  Edit1->SetFocus();
}

// The station's call is there only for the other programs' files.
void TForm1::RadioButton4Click(TObject* /*Sender*/) {
  Edit2->SetEnabled(RadioButton5->Checked());
  Label2->SetEnabled(RadioButton5->Checked());
}

void TForm1::Edit2KeyPress(TObject* Sender, char& Key) {
  Edit1KeyPress(Sender, Key);
}

void TForm1::Button2Click(TObject* /*Sender*/) {
  Application->MessageBox(InfoText(), kInfoCaption, pelkonv::miInformation);
}

void TForm1::Button3click(TObject* /*Sender*/) { Application->Terminate(); }

// Cancel leaves the field as it was. The dialog opens in the folder of the
// path in the field, else in the one last chosen, else in the current
// directory or the user's documents (see DialogStart); either way the focus
// goes back to the field, so that Enter starts.
void TForm1::Button4Click(TObject* /*Sender*/) {
  const TDialogStart start = DialogStart(
      Edit1->Text(), chosenFolder_,
      pelkonv::BytesFromPath(pelkonv::PathFromBytes(ParamStr(0)).parent_path()),
      DocumentsFolder());
  OpenDialog1->Filter = kFileFilter;
  OpenDialog1->FilterIndex = 1;
  OpenDialog1->InitialDir = start.Folder;
  OpenDialog1->FileName = start.Name;
  if (OpenDialog1->Execute()) {
    Edit1->SetText(OpenDialog1->FileName);
    chosenFolder_ = pelkonv::BytesFromPath(
        pelkonv::PathFromBytes(OpenDialog1->FileName).parent_path());
  }
  Edit1->SetFocus();
}

void TForm1::FormDropFile(TObject* /*Sender*/, const std::string& FileName) {
  Edit1->SetText(FileName);
}

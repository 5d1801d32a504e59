/*
 * Builds a small window around one progress bar; its close handler has the form freed, so Form2
 * must not be used after Close until it is set again.
 */
#include "ui/Unit2.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(TComponent* Owner) : TForm(Owner) {
  SetCaption("Postęp");
  SetClientSize(295, 63);
  SetPosition(poDesigned, 352, 241);
  OnClose = [this](TObject* Sender, TCloseAction& Action) {
    FormClose(Sender, Action);
  };

  ProgressBar1 = new TProgressBar(this);
  ProgressBar1->SetBounds(16, 24, 265, 16);
  ProgressBar1->TabOrder = 0;
  ProgressBar1->SetMax(100);
}

void TForm2::FormClose(TObject* /*Sender*/, TCloseAction& Action) {
  Action = caFree;
}

#ifndef PELKONV_UI_UNIT2_H_
#define PELKONV_UI_UNIT2_H_

#include "ui/vcl/comctrls.h"
#include "ui/vcl/forms.h"

// The progress window of a running conversion. Each conversion creates one
// and closes it at its end; closing frees it.
class TForm2 : public TForm {
 public:
  TProgressBar* ProgressBar1;

  void FormClose(TObject* Sender, TCloseAction& Action);

  explicit TForm2(TComponent* Owner);
};

extern TForm2* Form2;

#endif  // PELKONV_UI_UNIT2_H_

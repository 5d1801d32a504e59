// The part of TForm that needs no platform: what closing a form does.

#include "ui/vcl/forms.h"

void TForm::Close() {
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  switch (action) {
    case caNone:
      break;
    case caHide:
      Hide();
      if (Application->MainForm == this) Application->Terminate();
      break;
    case caFree:
      Release();
      break;
  }
}

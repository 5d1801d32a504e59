// The part of TForm that needs no platform: a file dropped onto it.

#include "ui/vcl/forms.h"

void TForm::DropFile(const std::string& FileName) {
  Dispatch([this, &FileName] {
    if (OnDropFile) OnDropFile(this, FileName);
  });
}

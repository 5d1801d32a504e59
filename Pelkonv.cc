// Pelkonv: converts a Vardun log export into an ADIF file, in a window.

#include "pelkonv/standard_files.h"
#include "ui/Unit1.h"
#include "ui/vcl/forms.h"

int main() {
  pelkonv::OpenMissingStandardFiles();
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  } catch (const std::exception& E) {
    Application->ShowException(E);
  }
  return 0;
}

// The parts of the application object that need no platform.

#include "pelkonv/error_report.h"
#include "ui/vcl/forms.h"

void TApplication::ShowException(const std::exception& E) {
  MessageBox(pelkonv::ErrorReportText(E.what()), Title, MB_OK | MB_ICONSTOP);
}

void Dispatch(const std::function<void()>& Handler) {
  try {
    Handler();
  } catch (const std::exception& E) {
    Application->ShowException(E);
  }
}

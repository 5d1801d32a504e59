#include "ui/vcl/extctrls.h"

#include "conversion/text/wide_text.h"
#include "ui/vcl/win32/handles.h"

// The system's group box: an etched frame with its caption in the top line.
TRadioGroup::TRadioGroup(TForm* Parent)
    : TControl(Parent, std::make_unique<TControlHandle>(
                           Parent, WC_BUTTONW, BS_GROUPBOX, 0, false)) {}

void TRadioGroup::SetCaption(const std::string& Caption) {
  ::SetWindowTextW(Handle().hwnd(), pelkonv::WideFromUtf8(Caption).c_str());
}

// The part of TForm that needs no platform: a sizeable border, the client
// area's size in pixels of a 96-dpi screen and its change, and keys seen
// before the controls.

#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/scaling.h"

void TForm::SetBorderStyle(TBorderStyle BorderStyle) {
  borderStyle_ = BorderStyle;
  if (BorderStyle == bsSizeable) {
    platform::MakeSizeable(Handle(), platform::ClientAreaWidth(Handle()),
                           platform::ClientAreaHeight(Handle()));
  }
}

void TForm::SetMinClientSize(int ClientWidth, int ClientHeight) {
  borderStyle_ = bsSizeable;
  platform::MakeSizeable(Handle(), Scaled(ClientWidth), Scaled(ClientHeight));
}

int TForm::ClientWidth() const {
  return Unscaled(platform::ClientAreaWidth(Handle()));
}

int TForm::ClientHeight() const {
  return Unscaled(platform::ClientAreaHeight(Handle()));
}

void TForm::Resize() {
  Dispatch([this] {
    if (OnResize) OnResize(this);
  });
}

void TForm::KeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift) {
  if (OnKeyDown) Dispatch([&] { OnKeyDown(Sender, Key, Shift); });
}

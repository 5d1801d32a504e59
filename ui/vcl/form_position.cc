// Where a form opens and the size of its client area, scaled to the
// screen: the place is stored here and used by the platform's TForm::Show.

#include "ui/vcl/forms.h"
#include "ui/vcl/platform.h"
#include "ui/vcl/scaling.h"

void TForm::SetClientSize(int ClientWidth, int ClientHeight) {
  platform::SetClientArea(Handle(), Scaled(ClientWidth), Scaled(ClientHeight));
}

void TForm::SetPosition(TPosition Position, int Left, int Top) {
  position_ = Position;
  left_ = Scaled(Left);
  top_ = Scaled(Top);
}

// Where a form opens: stored here, used by the platform's TForm::Show.

#include "ui/vcl/forms.h"

void TForm::SetPosition(TPosition Position, int Left, int Top) {
  position_ = Position;
  left_ = Left;
  top_ = Top;
}

#ifndef PELKONV_UI_VCL_EXTCTRLS_H_
#define PELKONV_UI_VCL_EXTCTRLS_H_

#include <string>

#include "ui/vcl/controls.h"

// An etched frame with a caption in its top line, drawn around controls
// that are laid over it. It never takes the focus.
class TRadioGroup : public TControl {
 public:
  explicit TRadioGroup(TForm* Parent);

  void SetCaption(const std::string& Caption);
};

#endif  // PELKONV_UI_VCL_EXTCTRLS_H_

#ifndef PELKONV_UI_VCL_COMCTRLS_H_
#define PELKONV_UI_VCL_COMCTRLS_H_

#include <cstdint>

#include "ui/vcl/controls.h"

// A horizontal bar drawn in segments, filled from 0 up to Position of Max
// (100 at first). Max is at least 0, Position from 0 to Max; a value beyond
// is moved to the nearest end. Changes are drawn when the form is next
// repainted.
class TProgressBar : public TControl {
 public:
  explicit TProgressBar(TForm* Parent);

  std::int64_t Max() const;
  void SetMax(std::int64_t Max);
  std::int64_t Position() const;
  void SetPosition(std::int64_t Position);

 private:
  std::int64_t max_ = 100;
  std::int64_t position_ = 0;
};

#endif  // PELKONV_UI_VCL_COMCTRLS_H_

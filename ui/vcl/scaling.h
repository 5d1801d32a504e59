#ifndef PELKONV_UI_VCL_SCALING_H_
#define PELKONV_UI_VCL_SCALING_H_

// The forms are laid out in pixels of a 96-dpi screen; on a screen of
// another dpi every position, size and font grows by dpi / 96. The factor is
// taken from the platform once, when it is first needed.

// A length of a 96-dpi screen in the screen's pixels, rounded to the
// nearest.
int Scaled(int Pixels);

// A length of the screen in pixels of a 96-dpi screen, rounded down.
int Unscaled(int Pixels);

// A rectangle of a 96-dpi screen in the screen's pixels. Its edges are
// scaled, not its size, so that controls that meet or line up on a 96-dpi
// screen still do.
struct TScaledRect {
  int Left, Top, Width, Height;
};
TScaledRect ScaledRect(int Left, int Top, int Width, int Height);

#endif  // PELKONV_UI_VCL_SCALING_H_

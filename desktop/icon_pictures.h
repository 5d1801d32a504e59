#ifndef PELKONV_DESKTOP_ICON_PICTURES_H_
#define PELKONV_DESKTOP_ICON_PICTURES_H_

// The program's icon built into it: PNG pictures rendered from
// desktop/pelkonv.svg at build time, one for each size.

#include <span>

struct IconPicture {
  int size;  // width and height in pixels
  std::span<const unsigned char> png;
};

// Smallest first.
std::span<const IconPicture> IconPictures();

#endif  // PELKONV_DESKTOP_ICON_PICTURES_H_

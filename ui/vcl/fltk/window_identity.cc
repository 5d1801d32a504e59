// What every window of the program carries for the desktop: the program's
// icon, which FLTK writes into each window's _NET_WM_ICON at every size
// built in, and its class, by which desktops match the windows to the menu
// entry (StartupWMClass).

#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Window.H>

#include <memory>
#include <vector>

#include "desktop/icon_pictures.h"
#include "ui/vcl/fltk/handles.h"

void SetWindowIdentity(const char* windowClass) {
  Fl_Window::default_xclass(windowClass);
  std::vector<std::unique_ptr<Fl_PNG_Image>> images;
  std::vector<const Fl_RGB_Image*> icons;
  for (const IconPicture& picture : IconPictures()) {
    images.push_back(std::make_unique<Fl_PNG_Image>(
        nullptr, picture.png.data(), static_cast<int>(picture.png.size())));
    if (images.back()->fail() == 0) icons.push_back(images.back().get());
  }
  // FLTK keeps copies of the pictures.
  Fl_Window::default_icons(icons.data(), static_cast<int>(icons.size()));
}

#ifndef PELKONV_UI_VCL_CLIPBRD_H_
#define PELKONV_UI_VCL_CLIPBRD_H_

#include <string>

// The system's clipboard.
class TClipboard {
 public:
  // The clipboard holds Text (UTF-8) from now on, as plain text.
  void SetAsText(const std::string& Text);
};

TClipboard* Clipboard();

#endif  // PELKONV_UI_VCL_CLIPBRD_H_

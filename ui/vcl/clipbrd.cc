/*
 * Passes text to the platform through one shared object, made at the first call of Clipboard().
 */
#include "ui/vcl/clipbrd.h"

#include "ui/vcl/platform.h"

void TClipboard::SetAsText(const std::string& Text) {
  platform::CopyToClipboard(Text);
}

TClipboard* Clipboard() {
  static TClipboard clipboard;
  return &clipboard;
}

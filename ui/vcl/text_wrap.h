#ifndef PELKONV_UI_VCL_TEXT_WRAP_H_
#define PELKONV_UI_VCL_TEXT_WRAP_H_

#include <functional>
#include <string>

// The width of a text in pixels, as it is drawn.
using TTextWidth = std::function<int(const std::string& Text)>;

// Text (lines ending in LF, UTF-8) with every line wider than MaxWidth
// broken into lines that fit: after the last path separator ("/" or "\") or
// space that fits in the second half of the line, else after the last
// character that fits. A line keeps at least one character however narrow
// MaxWidth is.
std::string WrappedText(const std::string& Text, int MaxWidth,
                        const TTextWidth& Width);

#endif  // PELKONV_UI_VCL_TEXT_WRAP_H_

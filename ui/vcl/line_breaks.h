#ifndef PELKONV_UI_VCL_LINE_BREAKS_H_
#define PELKONV_UI_VCL_LINE_BREAKS_H_

#include <string>

// Text with every line end (CR LF, LF CR, CR, LF) made a single LF, the line
// break that message boxes draw as one.
std::string PlainLineBreaks(const std::string& Text);

#endif  // PELKONV_UI_VCL_LINE_BREAKS_H_

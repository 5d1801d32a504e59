#ifndef PELKONV_CONVERSION_ERROR_REPORT_H_
#define PELKONV_CONVERSION_ERROR_REPORT_H_

#include <string>
#include <string_view>

// The text of the general error report for a failure's message: the message
// with a full stop added when it is not empty and its last byte orders after
// "." (so nothing is added behind ".", a space, "!" or ",").
std::string ErrorReportText(std::string_view message);

#endif  // PELKONV_CONVERSION_ERROR_REPORT_H_

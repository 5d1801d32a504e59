#ifndef PELKONV_TESTS_SUPPORT_EXPORT_LINES_H_
#define PELKONV_TESTS_SUPPORT_EXPORT_LINES_H_

#include <string>
#include <string_view>

// The fields of one record line of an export, placed into their columns by
// Line(). Fields too long for their columns are cut.
struct TExportRecord {
  std::string_view Date = "12-03-05";  // columns 1-8
  std::string_view Time = "1234";      // 10-13
  std::string_view Frequency = "14.195";  // 17-24, right-aligned
  std::string_view Call = "SP5ABC";    // 26-36
  std::string_view Mode = "S";         // 38
  std::string_view RstRcvd = "59";     // 40-42
  std::string_view RstSent = "57";     // 44-46
  std::string_view Name = "Jan";       // 48-57
  std::string_view Qth = "Warszawa";   // 59-73 ("V." + manager for a manager)
  std::string_view Locator = "KO02MD";  // 75-80
  std::string_view QslRcvd = "+";      // 82
  std::string_view QslSent = "Y";      // 84

  // The 84-byte record line.
  std::string Line() const;
};

// The six header lines of an export for the log named logName, each ended
// with CR LF.
std::string ExportHeader(std::string_view logName = "SP9PKZ");

#endif  // PELKONV_TESTS_SUPPORT_EXPORT_LINES_H_

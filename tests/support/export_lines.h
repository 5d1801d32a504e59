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

// The ADIF file's first line, a fixed Windows-1250 text, with its CR LF.
inline constexpr char kAdifTitleLine[] =
    "Konwerter logu Vardun do formatu ADIF (pod k\xB9tem DX4WIN) Ver3.01\r\n";

// The ADIF header of a log named logName (at most 11 bytes): the title line
// and the log's line.
std::string AdifHeader(std::string_view logName = "SP9PKZ");

// The three ADIF lines of TExportRecord{} read in the order DD-MM-RR: a
// band, a mode without a comment label, a QTH and a locator.
inline constexpr char kSampleRecordAdif[] =
    "<call:6>SP5ABC <qso_date:8>20050312 <time_on:4>1234 <band:3>20m  "
    "<mode:3>SSB\r\n"
    "<rst_sent:3>57  <rst_rcvd:3>59  <qsl_sent:1>Y <qslsdate:8>20050312 "
    "<qsl_rcvd:1>Y <freq:6>14.195\r\n"
    "<name:3>Jan <qth:8>Warszawa <gridsquare:6>KO02MD<eor>\r\n";

#endif  // PELKONV_TESTS_SUPPORT_EXPORT_LINES_H_

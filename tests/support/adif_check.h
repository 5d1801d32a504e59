#ifndef PELKONV_TESTS_SUPPORT_ADIF_CHECK_H_
#define PELKONV_TESTS_SUPPORT_ADIF_CHECK_H_

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// What reading an ADIF file the way an ADIF reader does found.
struct TAdifCheck {
  bool Ok = false;
  std::size_t Records = 0;  // the "<eor>" marks
  std::string Error;        // what is wrong, when not Ok
};

// Reads the records of a converted ADIF file (behind its "<eoh>" line):
// every element must announce exactly the bytes that follow it, so that
// behind each value comes a space, a line end or the next element.
TAdifCheck CheckAdif(std::string_view adif);

// The fields of ADIF records, by name in lower case, read by the lengths
// their tags announce; text behind an "<eoh>" tag (in either case), or all
// of it when there is none. Fields given twice keep the last value.
using TAdifFields = std::map<std::string, std::string>;
std::vector<TAdifFields> ReadAdifRecords(std::string_view adif);

// The number of QSOs an export holds, counted independently of the
// converter: its lines (ended by CR LF, CR or LF, the input ending at a 0x1A
// byte) from the seventh on that are not empty, not only spaces and tabs,
// and hold no zero byte.
std::size_t CountRecordLines(std::string_view bytes);

#endif  // PELKONV_TESTS_SUPPORT_ADIF_CHECK_H_

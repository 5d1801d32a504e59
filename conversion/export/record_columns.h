#ifndef PELKONV_CONVERSION_EXPORT_RECORD_COLUMNS_H_
#define PELKONV_CONVERSION_EXPORT_RECORD_COLUMNS_H_

#include <cstddef>
#include <string_view>

#include "conversion/text/byte_text.h"

namespace pelkonv {

// The export opens with six header lines: the program's name, the log's
// name (its first 11 bytes are the log's), then the column titles between
// blank lines and a rule. Record lines follow; only their first 84 bytes
// are ever read.
inline constexpr int kHeaderLines = 6;
inline constexpr std::size_t kLogNameBytes = 11;
inline constexpr std::size_t kRecordBytes = 84;

// The columns of a record line of the export, 1-based and inclusive.
struct TColumns {
  std::size_t First, Last;
};
inline constexpr TColumns kDatePart1{1, 2};
inline constexpr TColumns kDatePart2{4, 5};
inline constexpr TColumns kDatePart3{7, 8};
inline constexpr TColumns kTimeOn{10, 13};
inline constexpr TColumns kFrequency{17, 24};
inline constexpr TColumns kCall{26, 36};
inline constexpr std::size_t kModeLetter = 38;
inline constexpr TColumns kRstRcvd{40, 42};
inline constexpr TColumns kRstSent{44, 46};
inline constexpr TColumns kName{48, 57};
inline constexpr TColumns kManagerMark{59, 60};
inline constexpr TColumns kQth{59, 73};
inline constexpr TColumns kManager{61, 73};
inline constexpr TColumns kLocator{75, 80};
inline constexpr std::size_t kQslRcvdMark = 82;
inline constexpr std::size_t kQslSentLetter = 84;

inline std::string_view Cut(std::string_view line, TColumns columns) {
  return Columns(line, columns.First, columns.Last);
}

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_EXPORT_RECORD_COLUMNS_H_

#ifndef PELKONV_CONVERSION_CHECKS_RECORD_CHECK_H_
#define PELKONV_CONVERSION_CHECKS_RECORD_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "conversion/targets/dx4win/adif_record.h"
#include "conversion/targets/adif/standard_record.h"
#include "pelkonv/date_order.h"
#include "pelkonv/user_interface.h"

namespace pelkonv {

// Finds, record by record, what in an export will make its ADIF output
// wrong or rejected by a validating reader: impossible dates and times,
// frequencies in no band, unknown mode and QSL letters, bad call signs and
// locators, and the same QSO twice; for the standard target also the bytes
// of a text that have no ASCII form. Each problem is a short Polish sentence
// (UTF-8; export text it quotes is decoded from Windows-1250) about one line
// of the export. Memory stays bounded whatever the export's length.
class TRecordChecker {
 public:
  // A record is compared with this many records before it for duplicates.
  static constexpr std::size_t kDuplicateWindow = 10000;

  using TReport =
      std::function<void(std::int64_t line, const std::string& text)>;

  // Problems go to report as they are found; order is the chosen date order.
  TRecordChecker(TDateOrder order, TReport report);
  ~TRecordChecker();
  TRecordChecker(const TRecordChecker&) = delete;
  TRecordChecker& operator=(const TRecordChecker&) = delete;

  // Checks the record at line (1-based, header lines counted) of the
  // export, whose line is recordLine and which translated into record, and
  // for the standard target into standard as well (else nullptr): the
  // problems' texts then say what that target wrote.
  void Check(std::int64_t line, std::string_view recordLine,
             const TAdifRecord& record,
             const TStandardRecord* standard = nullptr);

  // The problems found so far.
  std::int64_t Problems() const { return problems_; }

  // When some date is impossible in the chosen order: the other orders that
  // make every date checked a calendar date, as a sentence; else empty.
  std::string DateOrderAdvice() const;

 private:
  class TDuplicates;

  // Pieces of a problem's text, then the problem itself.
  TRecordChecker& Say(std::string_view text);
  TRecordChecker& Quote(std::string_view bytes);  // export text, decoded
  TRecordChecker& Written(const TAdifElement& element, const char* none,
                          const char* some);
  void Report(std::int64_t line);
  void CheckAscii(std::int64_t line, const TStandardRecord& standard);

  TDateOrder order_;
  TReport report_;
  std::string text_;
  std::int64_t problems_ = 0;
  bool fits_[3] = {true, true, true};  // every date so far, by order
  std::unique_ptr<TDuplicates> duplicates_;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_CHECKS_RECORD_CHECK_H_

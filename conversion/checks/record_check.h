#ifndef PELKONV_CONVERSION_CHECKS_RECORD_CHECK_H_
#define PELKONV_CONVERSION_CHECKS_RECORD_CHECK_H_

// The record checks: what in an export makes a target's record wrong, or
// rejected by a validating reader, and what the target wrote instead.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "conversion/checks/duplicate_window.h"
#include "conversion/qso/problem.h"
#include "conversion/qso/qso.h"
#include "conversion/qso/written.h"
#include "pelkonv/date_order.h"

namespace pelkonv {

// Judges QSO by QSO: dates that are no calendar dates or lie in the future,
// times that are not HHMM, frequencies that are no number or in no band,
// unknown mode and QSL-sent letters, missing and malformed call signs and
// locators, the same QSO twice; and says for each what the target wrote: a
// QSO left out, a value dropped, taken from the record before or changed.
// Each problem is a short Polish sentence (UTF-8; export text it quotes is
// decoded from Windows-1250, control bytes shown as U+FFFD) about one line
// of the export. Memory stays bounded whatever the export's length.
class TRecordChecker {
 public:
  // A QSO is compared with this many QSOs before it for duplicates.
  static constexpr std::size_t kDuplicateWindow = 10000;

  using TReport = std::function<void(const TProblem& problem)>;

  // Problems go to report as they are found; order is the chosen date
  // order.
  TRecordChecker(TDateOrder order, TReport report);
  TRecordChecker(const TRecordChecker&) = delete;
  TRecordChecker& operator=(const TRecordChecker&) = delete;

  // The line (1-based, header lines counted) holds zero bytes: it is no
  // QSO, and nothing is written of it.
  void CheckZeroBytes(std::int64_t line);

  // Checks the QSO of line, of which the target wrote what written says.
  void Check(std::int64_t line, const TQso& qso, const TWritten& written);

  // The problems found so far, in all and of one kind; the QSOs that were
  // not written.
  std::int64_t Problems() const { return problems_; }
  std::int64_t Problems(TProblemKind kind) const { return byKind_[kind]; }
  std::int64_t LeftOut() const { return leftOut_; }

  // When some date is impossible in the chosen order: the other orders that
  // make every date checked a calendar date, as a sentence; else empty.
  std::string DateOrderAdvice() const;
  // When some date is impossible in the chosen order: the other order that
  // makes every date checked a calendar date, when exactly one does.
  std::optional<TDateOrder> OnlyOtherOrder() const;

 private:
  // Pieces of a problem's text, then the problem itself. Begin starts a
  // problem of kind; when the kind left the QSO out, the text says so
  // first. What was written is said only of a QSO that was.
  TRecordChecker& Begin(TProblemKind kind, const TWritten& written);
  TRecordChecker& Say(std::string_view text);
  TRecordChecker& Quote(std::string_view bytes);  // export text, decoded
  TRecordChecker& Taken(std::string_view value, const char* none,
                        const char* some);
  void Report(std::int64_t line);

  void CheckFrequency(const TQso& qso, const TWritten& written);
  void CheckLetters(const TQso& qso, const TWritten& written);
  void CheckTexts(const TQso& qso, const TWritten& written);
  void CheckLosses(const TWritten& written);

  TDateOrder order_;
  TReport report_;
  TProblem problem_;  // the one being put together; its room is reused
  bool saying_ = true;  // whether the target's part of the text is said
  std::int64_t line_ = 0;
  std::int64_t problems_ = 0;
  std::int64_t leftOut_ = 0;
  std::array<std::int64_t, kProblemKinds> byKind_ = {};
  unsigned fits_ = 7;  // bit 1 << order: every date so far fits it
  std::unique_ptr<TDuplicateWindow> duplicates_;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_CHECKS_RECORD_CHECK_H_

/*
 * Turns what is wrong with each QSO into finished Polish sentences and hands them one by one to a
 * callback. Check runs the tests in a fixed order, so one QSO can yield several problems, and
 * passes the line number to its helpers through line_. Each sentence is built in the shared
 * problem_: Begin sets its kind and saying_, Say, Quote and Taken append, and Report sends and
 * clears it, so one problem must be reported before the next begins. Check also narrows fits_,
 * from which the two date order functions draw their answer at the end.
 */
#include "conversion/checks/record_check.h"

#include <charconv>
#include <cstring>
#include <utility>
#include <vector>

#include "conversion/checks/problem_columns.h"
#include "conversion/export/band_plan.h"
#include "conversion/text/byte_text.h"
#include "conversion/text/cp1250.h"

namespace pelkonv {

namespace {

// The duplicate table: a power of 2 of buckets, with room for three times
// the window.
constexpr std::size_t kBuckets = 2048;
// With a window of 10000 QSOs the table needs 30000 slots, so 2048 buckets must have at least 15
// slots each. Raising the window means raising kBuckets too.
static_assert(kBuckets * TDuplicateWindow::kBucketSlots >=
              3 * TRecordChecker::kDuplicateWindow);

// What makes two QSOs the same: the call sign without regard to letter
// case, the date, the time, the band of the QSO's own frequency and its
// mode. Values shorter than their room are followed by zeros.
// Eight bytes with their lower-case letters made capitals at once: a byte
// of "a" to "z" (its high bit clear) loses 0x20.
std::uint64_t Capitals(std::uint64_t bytes) {
  constexpr std::uint64_t kEvery = 0x0101010101010101;
  // The high bits are cleared first so that the sums below cannot carry into the next byte: the
  // largest is 0x7F + 0x1F = 0x9E.
  const std::uint64_t low = bytes & (kEvery * 0x7F);
  const std::uint64_t fromA = low + kEvery * (0x80 - 'a');
  const std::uint64_t pastZ = low + kEvery * (0x80 - 'z' - 1);
  // A byte's high bit in fromA says it is at least "a" (0x61 + 0x1F = 0x80), in pastZ that it is
  // beyond "z" (0x7A + 5 = 0x7F, but 0x7B + 5 = 0x80). ~bytes keeps out bytes such as 0xE1, whose
  // low seven bits look like "a".
  const std::uint64_t letters = fromA & ~pastZ & ~bytes & (kEvery * 0x80);
  // The mark 0x80 shifted right by two is the 0x20 to take off, so 0x61 becomes 0x41. A marked
  // byte is at least 0x61, so nothing is borrowed from its neighbour.
  return bytes - (letters >> 2);
}

void FillKey(const TQso& qso, TDuplicateWindow::TKey& key) {
  std::memset(&key, 0, sizeof key);
  CopyText(key.Date, qso.Date.substr(0, sizeof key.Date));
  CopyText(key.Time, qso.Time.substr(0, sizeof key.Time));
  CopyText(key.Call, qso.Call.substr(0, sizeof key.Call));
  // The call sign's first 12 bytes are made capitals as 8 and 4. The unused half of tail stays
  // zero, which Capitals leaves alone, and byte order does not matter because each byte is treated
  // by itself.
  std::uint64_t head = 0, tail = 0;
  std::memcpy(&head, key.Call, 8);
  std::memcpy(&tail, key.Call + 8, 4);
  head = Capitals(head);
  tail = Capitals(tail);
  std::memcpy(key.Call, &head, 8);
  std::memcpy(key.Call + 8, &tail, 4);
  key.Band = BandNumber(qso.Band);
  key.Mode = static_cast<std::uint32_t>(ModeNumber(qso.Mode));
}

}  // namespace

// report must hold a callable: Report calls it without testing.
TRecordChecker::TRecordChecker(TDateOrder order, TReport report)
    : order_(order),
      report_(std::move(report)),
      duplicates_(
          std::make_unique<TDuplicateWindow>(kDuplicateWindow, kBuckets)) {}

// A problem's text is put together in problem_, whose room serves every
// problem, so that a log with many costs no allocation for each.
TRecordChecker& TRecordChecker::Begin(TProblemKind kind,
                                      const TWritten& written) {
  // Text is not cleared here, as Report did that after the last problem. Columns is reset because
  // CheckLosses may have set it for an earlier one.
  problem_.Kind = kind;
  problem_.Columns = {0, 0};
  // Only a kind whose bit is in LeftOutBy is blamed for the loss: if a bad date alone left the QSO
  // out, its unknown mode is still reported, but without the opening words.
  problem_.LeftOut = !written.Kept && (written.LeftOutBy & KindBit(kind)) != 0;
  saying_ = written.Kept;
  if (problem_.LeftOut) problem_.Text += "QSO nie został zapisany: ";
  return *this;
}

TRecordChecker& TRecordChecker::Say(std::string_view text) {
  problem_.Text += text;
  return *this;
}

TRecordChecker& TRecordChecker::Quote(std::string_view bytes) {
  problem_.Text += "„";
  AppendUtf8FromCp1250(problem_.Text, bytes);
  problem_.Text += "”";
  return *this;
}

// What a QSO that was written holds instead of a value of its own: none
// ("nie zapisano pasma") or the record before's ("zapisano pasmo 20m z
// poprzedniego QSO").
TRecordChecker& TRecordChecker::Taken(std::string_view value, const char* none,
                                      const char* some) {
  // value is appended undecoded, unlike the text given to Quote, so it must already be UTF-8.
  if (!saying_) return *this;
  if (value.empty()) return Say("; nie zapisano ").Say(none);
  return Say("; zapisano ").Say(some).Say(" ").Say(value).Say(
      " z poprzedniego QSO");
}

void TRecordChecker::Report(std::int64_t line) {
  ++problems_;
  ++byKind_[problem_.Kind];
  problem_.Line = line;
  // The callback gets a reference to problem_, whose text is cleared right after, so it must copy
  // what it wants to keep. The counts already include this problem.
  report_(problem_);
  problem_.Text.clear();
}

// Such a line is counted as a problem but not in LeftOut(), and it touches neither the date orders
// nor the duplicates.
void TRecordChecker::CheckZeroBytes(std::int64_t line) {
  const TWritten none;
  Begin(pkZeroBytes, none)
      .Say("wiersz zawiera bajt 0x00, więc nie jest QSO; nie został zapisany")
      .Report(line);
}

void TRecordChecker::Check(std::int64_t line, const TQso& qso,
                           const TWritten& written) {
  line_ = line;
  // Without a call sign a QSO takes no part in the duplicate search; one with a malformed call
  // sign does.
  const bool hasCall = qso.CallFound != cfNone;
  if (hasCall) {
    TDuplicateWindow::TKey key;
    FillKey(qso, key);
    duplicates_->Prepare(key);
  }
  if (!written.Kept) ++leftOut_;
  // Bits are only ever cleared: from 7, a date with DateFits 5 leaves 5, and a later one with 6
  // leaves 4.
  fits_ &= qso.DateFits;
  if (!qso.DateValid) {
    Begin(pkDate, written)
        .Say("data ")
        .Quote(qso.DateColumns)
        .Say(" nie jest datą kalendarzową w kolejności ")
        .Say(DateOrderName(order_))
        .Report(line);
  } else if (qso.DateInFuture) {
    // The date is cut as eight digits, year first: "20310402" is shown as 2031-04-02.
    const std::string_view date = qso.Date;
    Begin(pkFutureDate, written)
        .Say("data ")
        .Quote(qso.DateColumns)
        .Say(" to data w przyszłości (")
        .Say(date.substr(0, 4))
        .Say("-")
        .Say(date.substr(4, 2))
        .Say("-")
        .Say(date.substr(6, 2))
        .Say(")")
        .Report(line);
  }
  if (!qso.TimeValid) {
    Begin(pkTime, written)
        .Say("godzina ")
        .Quote(qso.TimeColumns)
        .Say(" nie jest godziną w postaci GGMM (0000–2359)");
    if (saying_ && written.Time != qso.TimeColumns) {
      Say("; zapisano ").Quote(written.Time);
    }
    Report(line);
  }
  // Most QSOs have none of the problems below: the tests that say so come
  // first, the problems' texts after them.
  if (qso.FrequencyFound != fqBand &&
      (qso.FrequencyFound != fqBlank || written.Band.empty())) {
    CheckFrequency(qso, written);
  }
  if (qso.Mode == nullptr || qso.ModeUnknown || qso.QslSentUnknown) {
    CheckLetters(qso, written);
  }
  // A flag may also be false for a field that was empty, so this only decides whether to look
  // closer; CheckTexts tests the values themselves.
  const bool dropped = !written.Name | !written.Qth | !written.Locator;
  if (qso.CallFound != cfCallSign || (!qso.LocatorValid & !qso.Locator.empty()) ||
      dropped) {
    CheckTexts(qso, written);
  }
  if (written.Kept && written.LossCount != 0) CheckLosses(written);
  if (hasCall) {
    // Lines count from 1, so 0 is free to mean that no earlier QSO matched.
    if (const std::int64_t earlier = duplicates_->Find(line)) {
      // A 64-bit number takes at most 20 characters with its sign. to_chars adds no ending zero,
      // hence the length taken from end.
      char number[24];
      const char* end = std::to_chars(number, number + sizeof number,
                                      earlier).ptr;
      Begin(pkDuplicate, written)
          .Say("to samo QSO (znak, data, godzina, pasmo i emisja) co w "
               "wierszu ")
          .Say(std::string_view(number, static_cast<std::size_t>(
                                            end - number)))
          .Report(line);
    }
  }
}

void TRecordChecker::CheckFrequency(const TQso& qso, const TWritten& written) {
  switch (qso.FrequencyFound) {
    case fqBand:
      return;
    case fqBlank:
      if (!written.Band.empty()) return;  // the band of the QSO before
      Begin(pkNoFrequency, written)
          .Say("brak częstotliwości i pasma z poprzedniego QSO");
      if (saying_) Say("; nie zapisano pasma");
      return Report(line_);
    case fqNotANumber:
      Begin(pkFrequency, written)
          .Say("częstotliwość ")
          .Quote(qso.Frequency)
          .Say(" nie jest liczbą");
      break;
    case fqNoBand:
      Begin(pkFrequencyBand, written).Say("częstotliwość ");
      AppendUtf8FromCp1250(problem_.Text, qso.Frequency);
      Say(" MHz nie leży w żadnym paśmie");
      break;
  }
  // With neither value written, one phrase covers both. Otherwise Taken speaks of the band alone:
  // "20m" is named as the earlier QSO's, and an empty band beside a written frequency gives "nie
  // zapisano pasma".
  if (saying_ && !written.Frequency && written.Band.empty()) {
    Say("; nie zapisano częstotliwości ani pasma");
  } else {
    Taken(written.Band, "pasma", "pasmo");
  }
  Report(line_);
}

void TRecordChecker::CheckLetters(const TQso& qso, const TWritten& written) {
  if (qso.ModeUnknown || qso.Mode == nullptr) {
    if (qso.ModeUnknown) {
      Begin(pkMode, written).Say("nieznany rodzaj emisji ").Quote(
          qso.ModeColumn);
    } else {
      Begin(pkNoMode, written)
          .Say("brak rodzaju emisji i emisji z poprzedniego QSO");
    }
    // A mode with a submode needs both named, which Taken cannot do: MFSK and FT4 give "zapisano
    // emisję MFSK (FT4) z poprzedniego QSO".
    if (saying_ && !written.Mode.empty() && !written.Submode.empty()) {
      Say("; zapisano emisję ")
          .Say(written.Mode)
          .Say(" (")
          .Say(written.Submode)
          .Say(") z poprzedniego QSO");
    } else {
      Taken(written.Mode, "emisji", "emisję");
    }
    Report(line_);
  }
  if (qso.QslSentUnknown) {
    Begin(pkQslSent, written)
        .Say("nieznany stan wysłania QSL ")
        .Quote(qso.QslSentColumn)
        .Taken(written.QslSent, "stanu wysłania QSL", "stan wysłania QSL")
        .Report(line_);
  }
}

void TRecordChecker::CheckTexts(const TQso& qso, const TWritten& written) {
  switch (qso.CallFound) {
    case cfCallSign:
      break;
    case cfNone:
      Begin(pkNoCall, written).Say("brak znaku wywoławczego").Report(line_);
      break;
    case cfBadBytes:
    case cfNoLetter:
    case cfNoDigit:
      Begin(pkCall, written).Say("znak wywoławczy ").Quote(qso.CallText);
      Say(qso.CallFound == cfBadBytes
              ? " zawiera znaki inne niż litery, cyfry i „/”"
              : qso.CallFound == cfNoLetter ? " nie ma żadnej litery"
                                            : " nie ma żadnej cyfry");
      Report(line_);
      break;
  }
  if (!qso.Locator.empty() && !qso.LocatorValid) {
    Begin(pkLocator, written)
        .Say("lokator ")
        .Quote(qso.LocatorText)
        .Say(" nie jest lokatorem o 2, 4 lub 6 znakach (np. KO02MD)");
    if (saying_ && !written.Locator) Say("; nie zapisano lokatora");
    Report(line_);
  }
  // Values the target dropped although they are fine: text behind a space
  // in the field's first column.
  if (!written.Kept) return;
  if (!qso.Locator.empty() && qso.LocatorValid && !written.Locator) {
    Begin(pkLocator, written)
        .Say("lokator ")
        .Quote(qso.LocatorText)
        .Say(" zaczyna się od spacji; nie zapisano lokatora")
        .Report(line_);
  }
  if (!qso.Name.empty() && !written.Name) {
    Begin(pkName, written)
        .Say("imię ")
        .Quote(TrimTrailingSpaces(qso.NameColumns))
        .Say(" zaczyna się od spacji; nie zapisano imienia")
        .Report(line_);
  }
  if (!qso.Qth.empty() && !written.Qth) {
    Begin(pkQth, written)
        .Say("QTH ")
        .Quote(TrimTrailingSpaces(qso.QthColumns))
        .Say(" zaczyna się od spacji; nie zapisano QTH")
        .Report(line_);
  }
}

// A text of the file whose byte has no form there, written as "?".
void TRecordChecker::CheckLosses(const TWritten& written) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (std::size_t i = 0; i < written.LossCount; ++i) {
    const TWritten::TLoss& loss = written.Losses[i];
    // Plain char may be signed, and a negative value would index outside kHex. Byte 0xB3 gives the
    // digits B and 3.
    const auto byte = static_cast<unsigned char>(loss.Value[loss.At]);
    const char hex[] = {'0', 'x', kHex[byte >> 4], kHex[byte & 15]};
    Begin(pkNotAscii, written);
    // This must follow Begin, which sets Columns back to zeros.
    problem_.Columns = ColumnsOfField(loss.Field);
    Say("bajt ")
        .Say(std::string_view(hex, sizeof hex))
        .Say(" w polu ")
        .Say(loss.Field)
        .Say(" ")
        .Quote(loss.Value)
        .Say(" nie ma odpowiednika w ASCII; w pliku ADI zapisano w jego "
             "miejscu „?”")
        .Report(line_);
  }
}

std::optional<TDateOrder> TRecordChecker::OnlyOtherOrder() const {
  // Bits still set in fits_ are orders that suited every date so far. Before any QSO is checked
  // all three are set, so there is nothing to suggest.
  if ((fits_ >> order_ & 1) != 0) return std::nullopt;
  std::optional<TDateOrder> only;
  for (const TDateOrder order : {dfDDMMRR, dfMMDDRR, dfRRMMDD}) {
    if (order == order_ || (fits_ >> order & 1) == 0) continue;
    // A second fitting order makes the choice ambiguous, so none is given.
    if (only) return std::nullopt;
    only = order;
  }
  return only;
}

std::string TRecordChecker::DateOrderAdvice() const {
  if ((fits_ >> order_ & 1) != 0) return {};
  std::vector<const char*> fitting;
  for (const TDateOrder order : {dfDDMMRR, dfMMDDRR, dfRRMMDD}) {
    if (order != order_ && (fits_ >> order & 1) != 0) {
      fitting.push_back(DateOrderName(order));
    }
  }
  if (fitting.empty()) return {};
  std::string advice = "Wszystkie daty są poprawne w kolejności ";
  advice += fitting[0];
  // The chosen order is excluded, so at most two of the three can be here.
  if (fitting.size() > 1) {
    advice += " i w kolejności ";
    advice += fitting[1];
  }
  return advice + ".";
}

}  // namespace pelkonv

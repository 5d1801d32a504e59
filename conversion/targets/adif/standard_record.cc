/*
 * Turns one parsed QSO into the values and written forms of the standard ADIF fields.
 * MapStandardRecord fills in Values, has LeftOutBy judge them, and only for a QSO that is kept
 * calls MakeStandardForms and lists the bytes that were lost. Some values are views into the
 * record's own buffers, so the record has to outlive their use. Calls must follow the order of the
 * log, since the band passes from one QSO to the next through TStandardCarried.
 */
#include "conversion/targets/adif/standard_record.h"

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#include "conversion/qso/derived_texts.h"
#include "conversion/text/byte_text.h"
#include "conversion/text/cp1250.h"
#include "conversion/text/transliteration.h"

namespace pelkonv {

namespace {

// The frequency's digits and point, for a frequency that is a number (which
// spaces may split).
std::string_view Frequency(const TQso& qso, TStandardRecord& record) {
  if (qso.FrequencyFound != fqBand && qso.FrequencyFound != fqNoBand) {
    return {};
  }
  // Spaces inside the number go too: "14 .025" gives "14.025", six bytes. FreqBytes holds 8, so
  // the columns may have no more characters than that besides spaces.
  std::size_t size = 0;
  for (const char c : qso.FrequencyColumns) {
    if (c != ' ') record.FreqBytes[size++] = c;
  }
  return {record.FreqBytes, size};
}

// The kinds of problem that leave the QSO out of the files.
TProblemKinds LeftOutBy(const TQso& qso, const TStandardRecord& record) {
  const auto& v = record.Values;
  // The kinds add up rather than stopping at the first, so a QSO with a bad date and no mode
  // reports both.
  TProblemKinds kinds = 0;
  if (qso.CallFound == cfNone) kinds |= KindBit(pkNoCall);
  if (qso.CallFound != cfNone && qso.CallFound != cfCallSign) {
    kinds |= KindBit(pkCall);
  }
  if (!qso.DateValid) kinds |= KindBit(pkDate);
  if (!qso.TimeValid) kinds |= KindBit(pkTime);
  // A blank frequency passes here if a band was carried over from the QSO before.
  if (v[sfBand].empty() && v[sfFreq].empty()) {
    kinds |= KindBit(qso.FrequencyFound == fqBlank ? pkNoFrequency
                                                   : pkFrequency);
  }
  if (v[sfMode].empty()) kinds |= KindBit(qso.ModeUnknown ? pkMode : pkNoMode);
  return kinds;
}

// The fields whose values are texts (see TStandardFieldName).
constexpr auto kTextFields = [] {
  // Only the first count entries are filled, here seven: fields 7 to 10, 12, 16 and 17.
  std::array<std::size_t, kStandardFields> fields{};
  std::size_t count = 0;
  for (std::size_t field = 0; field < kStandardFields; ++field) {
    if (kStandardFieldNames[field].Text) fields[count++] = field;
  }
  return std::pair(fields, count);
}();

}  // namespace

void MakeStandardForms(TStandardRecord& record) {
  char* out = record.FormBytes;
  record.Markup = 0;
  record.Lost = 0;
  // The other values are their own forms.
  record.Ascii = record.Values;
  const auto& [textFields, textCount] = kTextFields;
  for (std::size_t i = 0; i < textCount; ++i) {
    const std::size_t field = textFields[i];
    const std::string_view value = record.Values[field];
    const unsigned kinds = TextKinds(value);
    const std::uint32_t bit = std::uint32_t{1} << field;
    if ((kinds & kMarkup) != 0) record.Markup |= bit;
    if ((kinds & kNoAsciiForm) != 0) record.Lost |= bit;
    const bool twin = !kStandardFieldNames[field].IntlName.empty();
    if ((kinds & kNotPlain) == 0) {
      if (twin) record.Utf8[field] = value;
      continue;
    }
    // Forms lie end to end in FormBytes, each starting where the last one stopped, so the views
    // stay apart.
    char* const ascii = out;
    out = WriteAscii(out, value);
    record.Ascii[field] = {ascii, static_cast<std::size_t>(out - ascii)};
    if (twin) {
      char* const utf8 = out;
      out = WriteUtf8FromCp1250(out, value);
      record.Utf8[field] = {utf8, static_cast<std::size_t>(out - utf8)};
    }
  }
}

void MapStandardRecord(const TQso& qso, TStandardCarried& carried,
                       TStandardRecord& record, TWritten& written) {
  // Every value is set anew except sfStationCallsign, which keeps what the record already holds.
  auto& v = record.Values;
  v[sfCall] = qso.Call;
  v[sfQsoDate] = qso.Date;
  v[sfTimeOn] = qso.Time;

  const TBand* band = qso.FrequencyFound == fqBlank ? carried.Band : qso.Band;
  // Updated even for a QSO that is left out. After a frequency in no band it is null, so blank
  // ones that follow get no band either.
  carried.Band = band;
  v[sfBand] = band != nullptr ? band->Name : std::string_view();
  v[sfFreq] = Frequency(qso, record);

  v[sfMode] = qso.Mode != nullptr ? qso.Mode->AdifMode : std::string_view();
  v[sfSubmode] =
      qso.Mode != nullptr ? qso.Mode->AdifSubmode : std::string_view();

  // Values lose the spaces at their ends, no-break spaces too, which the
  // ADI file writes as spaces: a value of only those is not written.
  v[sfRstSent] = TrimAsciiSpaces(qso.RstSent);
  v[sfRstRcvd] = TrimAsciiSpaces(qso.RstRcvd);
  v[sfName] = TrimAsciiSpaces(qso.Name);
  v[sfQth] = TrimAsciiSpaces(qso.Qth);
  v[sfGridsquare] = qso.LocatorValid ? qso.Locator : std::string_view();
  v[sfQslVia] = qso.ViaManager ? TrimAsciiSpaces(qso.ManagerColumns)
                                : std::string_view();

  v[sfQslSent] =
      qso.QslSent != nullptr ? qso.QslSent->Sent : std::string_view();
  v[sfQslsDate] = qso.OwnQslSent != nullptr && qso.OwnQslSent->SetsDate
                      ? qso.Date
                      : std::string_view();
  v[sfQslRcvd] = qso.QslReceived ? "Y" : "N";
  const std::size_t comment = static_cast<std::size_t>(
      WriteComment(qso, record.CommentBytes) - record.CommentBytes);
  v[sfComment] = TrimAsciiSpaces({record.CommentBytes, comment});

  written.LeftOutBy = LeftOutBy(qso, record);
  written.Kept = written.LeftOutBy == 0;
  written.Time = v[sfTimeOn];
  written.Frequency = !v[sfFreq].empty();
  written.Band = v[sfBand];
  written.Mode = v[sfMode];
  written.Submode = v[sfSubmode];
  written.QslSent = v[sfQslSent];
  written.Name = true;
  written.Qth = true;
  // An empty locator counts as written; only one that is present but invalid does not.
  written.Locator = qso.LocatorValid || qso.Locator.empty();
  // The forms, and the bytes lost in them, matter only to a QSO written.
  written.LossCount = 0;
  // For a QSO left out, Ascii, Utf8, Markup and Lost still describe an earlier one and must not be
  // written.
  if (!written.Kept) return;
  MakeStandardForms(record);
  // Each step clears the lowest set bit, so fields come in rising order: 0x10200 gives 9 (sfName),
  // then 0x10000 gives 16 (sfComment). Once Losses is full, further ones are not listed.
  for (std::uint32_t lost = record.Lost; lost != 0; lost &= lost - 1) {
    const auto field = static_cast<std::size_t>(std::countr_zero(lost));
    if (written.LossCount < written.Losses.size()) {
      written.Losses[written.LossCount++] = {
          kStandardFieldNames[field].Name, v[field],
          FindByteWithoutAscii(v[field])};
    }
  }
}

}  // namespace pelkonv

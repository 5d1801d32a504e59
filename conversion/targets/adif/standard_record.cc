#include "conversion/targets/adif/standard_record.h"

#include "conversion/qso/derived_texts.h"
#include "conversion/text/byte_text.h"
#include "conversion/text/transliteration.h"

namespace pelkonv {

const std::array<TStandardFieldName, kStandardFields> kStandardFieldNames = {{
    {"CALL", ""},
    {"QSO_DATE", ""},
    {"TIME_ON", ""},
    {"BAND", ""},
    {"FREQ", ""},
    {"MODE", ""},
    {"SUBMODE", ""},
    {"RST_SENT", ""},
    {"RST_RCVD", ""},
    {"NAME", "NAME_INTL"},
    {"QTH", "QTH_INTL"},
    {"GRIDSQUARE", ""},
    {"QSL_VIA", ""},
    {"QSL_SENT", ""},
    {"QSLSDATE", ""},
    {"QSL_RCVD", ""},
    {"COMMENT", "COMMENT_INTL"},
    {"STATION_CALLSIGN", ""},
}};

namespace {

// The frequency's digits and point, for a frequency that is a number (which
// spaces may split).
std::string_view Frequency(const TQso& qso, TStandardRecord& record) {
  if (qso.FrequencyFound != fqBand && qso.FrequencyFound != fqNoBand) {
    return {};
  }
  std::size_t size = 0;
  for (const char c : qso.FrequencyColumns) {
    if (c != ' ') record.FreqBytes[size++] = c;
  }
  return {record.FreqBytes, size};
}

// The kinds of problem that leave the QSO out of the files.
TProblemKinds LeftOutBy(const TQso& qso, const TStandardRecord& record) {
  const auto& v = record.Values;
  TProblemKinds kinds = 0;
  if (qso.CallFound == cfNone) kinds |= KindBit(pkNoCall);
  if (qso.CallFound != cfNone && qso.CallFound != cfCallSign) {
    kinds |= KindBit(pkCall);
  }
  if (!qso.DateValid) kinds |= KindBit(pkDate);
  if (!qso.TimeValid) kinds |= KindBit(pkTime);
  if (v[sfBand].empty() && v[sfFreq].empty()) {
    kinds |= KindBit(qso.FrequencyFound == fqBlank ? pkNoFrequency
                                                   : pkFrequency);
  }
  if (v[sfMode].empty()) kinds |= KindBit(qso.ModeUnknown ? pkMode : pkNoMode);
  return kinds;
}

}  // namespace

void MapStandardRecord(const TQso& qso, TStandardCarried& carried,
                       TStandardRecord& record, TWritten& written) {
  auto& v = record.Values;
  v[sfCall] = qso.Call;
  v[sfQsoDate] = qso.Date;
  v[sfTimeOn] = qso.Time;

  const TBand* band = qso.FrequencyFound == fqBlank ? carried.Band : qso.Band;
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
  written.Locator = qso.LocatorValid || qso.Locator.empty();
  written.LossCount = 0;
  for (std::size_t field = 0; field < kStandardFields; ++field) {
    const std::size_t at = FindByteWithoutAscii(v[field]);
    if (at != std::string_view::npos &&
        written.LossCount < written.Losses.size()) {
      written.Losses[written.LossCount++] = {kStandardFieldNames[field].Name,
                                             v[field], at};
    }
  }
}

}  // namespace pelkonv

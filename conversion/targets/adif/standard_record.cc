#include "conversion/targets/adif/standard_record.h"

#include "conversion/text/byte_text.h"
#include "conversion/export/locator.h"
#include "conversion/targets/adif/mode_map.h"
#include "conversion/export/record_columns.h"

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
}};

namespace {

std::string_view Trim(std::string_view text) {
  return TrimLeadingSpaces(TrimTrailingSpaces(text));
}

std::string_view Trim(const TAdifElement& element) {
  return element ? Trim(*element) : std::string_view();
}

// The frequency's digits and point, for a frequency column that is a number
// (which spaces may split).
std::string_view Frequency(std::string_view line, const TAdifRecord& record,
                           TStandardRecord& standard) {
  if (record.FrequencyFound != TAdifRecord::ffBand &&
      record.FrequencyFound != TAdifRecord::ffNoBand) {
    return {};
  }
  std::size_t size = 0;
  for (const char c : Cut(line, kFrequency)) {
    if (c != ' ') standard.FreqBytes[size++] = c;
  }
  return {standard.FreqBytes, size};
}

}  // namespace

void TranslateStandard(std::string_view line, const TAdifRecord& record,
                       TStandardRecord& standard) {
  auto& v = standard.Values;
  v[sfCall] = Trim(record.Call);
  v[sfQsoDate] = Trim(record.QsoDate);
  v[sfTimeOn] = Trim(record.TimeOn);

  const bool ownBand = record.FrequencyFound == TAdifRecord::ffBand ||
                       record.FrequencyFound == TAdifRecord::ffBlank;
  v[sfBand] = ownBand ? Trim(record.BandElement) : std::string_view();
  v[sfFreq] = Frequency(line, record, standard);

  const TStandardMode* mode = StandardModeOf(record.ModeLetter);
  v[sfMode] = mode != nullptr ? mode->Mode : std::string_view();
  v[sfSubmode] = mode != nullptr ? mode->Submode : std::string_view();

  v[sfRstSent] = Trim(Cut(line, kRstSent));
  v[sfRstRcvd] = Trim(Cut(line, kRstRcvd));
  v[sfName] = Trim(Cut(line, kName));
  v[sfQth] = record.HasManagerLine ? std::string_view() : Trim(Cut(line, kQth));
  const std::string_view locator = Trim(Cut(line, kLocator));
  v[sfGridsquare] = IsLocator(locator) ? locator : std::string_view();
  v[sfQslVia] =
      record.HasManagerLine ? Trim(Cut(line, kManager)) : std::string_view();

  v[sfQslSent] = Trim(record.QslSentElement);
  v[sfQslsDate] = Trim(record.QslsDateElement);
  v[sfQslRcvd] = Trim(record.QslRcvdElement);
  v[sfComment] = Trim(std::string_view(record.Comment));
}

}  // namespace pelkonv

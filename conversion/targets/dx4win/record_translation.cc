#include "conversion/targets/dx4win/record_translation.h"

#include <cstring>

#include "conversion/qso/derived_texts.h"
#include "conversion/text/byte_text.h"

namespace pelkonv {

namespace {

// The date and time bytes are the record's own, so that it outlives the
// QSO.
void CopyDateAndTime(const TQso& qso, TAdifRecord& record) {
  std::memcpy(record.DateBytes, qso.DateBytes, sizeof record.DateBytes);
  record.Year = {record.DateBytes, qso.Year.size()};
  record.QsoDate = {record.DateBytes, qso.Date.size()};
  // Copied whether or not the QSO's time is its own bytes: the branch
  // would go either way at random.
  if (qso.Time.size() == sizeof record.TimeBytes) {
    std::memcpy(record.TimeBytes, qso.Time.data(), sizeof record.TimeBytes);
  } else {
    qso.Time.copy(record.TimeBytes, sizeof record.TimeBytes);
  }
  record.TimeOn = {record.TimeBytes, qso.Time.size()};
}

// A column whose first byte is a space is not written, even if text
// follows; one beyond the line's end is written empty.
bool StartsWithSpace(std::string_view columns) {
  return !columns.empty() && columns.front() == ' ';
}

}  // namespace

void MapDx4winTexts(const TQso& qso, TAdifRecord& record) {
  if (qso.ViaManager) {
    char* const line = record.ManagerLineBytes;
    record.ManagerLine = {
        line, static_cast<std::size_t>(WriteManagerLine(qso, line) - line)};
  }
  char* const comment = record.CommentBytes;
  record.Comment = {comment, static_cast<std::size_t>(
                                 WriteComment(qso, comment) - comment)};
}

void MapDx4winValues(const TQso& qso, TDx4winCarried& carried,
                     TAdifRecord& record, TWritten& written) {
  record.Call = qso.CallText;
  record.Day = qso.Day;
  record.Month = qso.Month;
  CopyDateAndTime(qso, record);

  record.HasManagerLine = qso.ViaManager;

  if (qso.Band != nullptr) carried.Band = qso.Band;
  record.BandElement = std::nullopt;
  if (carried.Band != nullptr) record.BandElement = carried.Band->Name;
  record.FreqElement = qso.Frequency;

  record.ModeElement = std::nullopt;
  if (qso.Mode != nullptr) record.ModeElement = qso.Mode->Dx4winMode;

  record.RstSentElement = qso.RstSent;
  record.RstRcvdElement = qso.RstRcvd;

  // Without a space in front, the trimmed text is the columns' own.
  record.NameElement = std::nullopt;
  if (!StartsWithSpace(qso.NameColumns)) record.NameElement = qso.Name;
  record.QthElement = std::nullopt;
  if (!qso.ViaManager && !StartsWithSpace(qso.QthColumns)) {
    record.QthElement = qso.Qth;
  }
  record.GridElement = std::nullopt;
  if (!StartsWithSpace(qso.LocatorColumns)) {
    record.GridElement = qso.LocatorColumns;
  }

  record.QslSentElement = std::nullopt;
  if (qso.QslSent != nullptr) record.QslSentElement = qso.QslSent->Sent;
  record.QslsDateElement = std::nullopt;
  if (qso.OwnQslSent != nullptr && qso.OwnQslSent->SetsDate) {
    record.QslsDateElement = record.QsoDate;
  }
  record.QslRcvdElement = qso.QslReceived ? "Y" : "N";

  // Every QSO is written, with its frequency's text as it stands and its
  // texts as they are: what else TWritten holds keeps its first values.
  written.Time = record.TimeOn;
  written.Band = record.BandElement.value_or(std::string_view());
  written.Mode = record.ModeElement.value_or(std::string_view());
  written.QslSent = record.QslSentElement.value_or(std::string_view());
  written.Name = record.NameElement.has_value() || qso.Name.empty();
  written.Qth = record.QthElement.has_value() || qso.Qth.empty();
  written.Locator = record.GridElement.has_value() || qso.Locator.empty();
}

void MapDx4winRecord(const TQso& qso, TDx4winCarried& carried,
                     TAdifRecord& record, TWritten& written) {
  MapDx4winValues(qso, carried, record, written);
  MapDx4winTexts(qso, record);
}

void TranslateRecord(std::string_view line, TDateOrder order,
                     TCarriedFields& carried, TAdifRecord& record) {
  TQso qso;
  TWritten written;
  ReadQso(line, order, {}, carried.Qso, qso);
  MapDx4winRecord(qso, carried.Dx4win, record, written);
}

}  // namespace pelkonv

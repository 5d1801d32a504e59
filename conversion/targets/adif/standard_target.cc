/*
 * Writes each kept QSO to an ADI and an ADX file and, when it goes via a manager, to the manager
 * list. Map fills one record and the list's line, both reused from QSO to QSO, and WriteQso then
 * formats both ADIF forms from that same record, so it writes whatever was mapped last. Bytes go
 * straight into the room a file reserves, and each writer's returned end is what gets committed.
 */
#include "conversion/targets/adif/standard_target.h"

#include "conversion/durable/output_names.h"
#include "conversion/targets/adif/adi_writer.h"
#include "conversion/targets/adif/adx_writer.h"
#include "conversion/targets/adif/standard_header.h"
#include "conversion/targets/adif/standard_record.h"
#include "conversion/qso/derived_texts.h"
#include "conversion/text/byte_text.h"

namespace pelkonv {

namespace {

// Positions in TFiles; they must keep the order of the names in OutputNames.
enum { kStandardAdi, kStandardAdx, kStandardManagerList };

class TStandardWriter : public TTargetWriter {
 public:
  explicit TStandardWriter(const std::string& stationCall)
      : stationCall_(UpperCase(stationCall)) {
    // The same for every QSO; the mapping leaves it as it is.
    record_.Values[sfStationCallsign] = stationCall_;
  }

  std::vector<std::string> OutputNames(
      const std::string& exportName) const override {
    return {AdifNameFor(exportName), AdxNameFor(exportName),
            ManagerListName()};
  }

  void WriteHeaders(TFiles files, std::string_view logName,
                    std::int64_t now) override {
    // Made once, so that both headers carry the same text.
    const std::string timestamp = AdifTimestamp(now);
    TOutputBuffer& adi = *files[kStandardAdi];
    adi.Commit(WriteAdiHeader(adi.Reserve(kMaxAdiHeaderBytes), logName,
                              timestamp));
    TOutputBuffer& adx = *files[kStandardAdx];
    adx.Commit(WriteAdxHeader(adx.Reserve(kMaxAdxHeaderBytes), logName,
                              timestamp));
  }

  const TWritten& Map(const TQso& qso) override {
    MapStandardRecord(qso, carried_, record_, written_);
    // Cleared first, or a QSO without a manager would repeat the line of an earlier one.
    managerLine_ = {};
    if (qso.ViaManager) {
      managerLine_ = {managerBytes_, static_cast<std::size_t>(
                                         WriteManagerLine(qso, managerBytes_) -
                                         managerBytes_)};
    }
    return written_;
  }

  void WriteQso(TFiles files) override {
    if (!managerLine_.empty()) {
      TOutputBuffer& list = *files[kStandardManagerList];
      // The two bytes more are for the CR LF.
      char* const out = list.Reserve(kManagerLineRoom + 2);
      list.Commit(CopyText(CopyText(out, managerLine_), "\r\n"));
    }
    TOutputBuffer& adi = *files[kStandardAdi];
    adi.Commit(WriteAdiRecord(adi.Reserve(kMaxAdiRecordBytes), record_));
    TOutputBuffer& adx = *files[kStandardAdx];
    adx.Commit(WriteAdxRecord(adx.Reserve(kMaxAdxRecordBytes), record_));
  }

  // Only the ADX file has a closing part; the ADI file and the list stop after their last QSO.
  void WriteEnds(TFiles files) override {
    TOutputBuffer& adx = *files[kStandardAdx];
    adx.Commit(WriteAdxEnd(adx.Reserve(kMaxAdxEndBytes)));
  }

 private:
  // Changes ASCII letters alone, whatever the locale: 'k' becomes 'K', while digits, '/' and bytes
  // above 0x7F stay.
  static std::string UpperCase(std::string call) {
    for (char& c : call) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return call;
  }

  const std::string stationCall_;
  TStandardCarried carried_;
  TStandardRecord record_;
  TWritten written_;
  char managerBytes_[kManagerLineRoom];
  std::string_view managerLine_;  // the list's line of the QSO, or empty
};

}  // namespace

std::unique_ptr<TTargetWriter> MakeStandardWriter(
    const std::string& stationCall) {
  return std::make_unique<TStandardWriter>(stationCall);
}

}  // namespace pelkonv

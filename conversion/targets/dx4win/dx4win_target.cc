/*
 * Writes the DX4WIN pair of files in two steps: Map works out a QSO's values, and WriteQso adds
 * the comment and manager line before formatting, so a QSO that is mapped but not written never
 * has those texts made. Both steps share one record.
 */
#include "conversion/targets/dx4win/dx4win_target.h"

#include "conversion/durable/output_names.h"
#include "conversion/targets/dx4win/adif_writer.h"
#include "conversion/targets/dx4win/record_translation.h"

namespace pelkonv {

namespace {

// Positions in TFiles, in the order of OutputNames.
enum { kDx4winAdif, kDx4winManagerList };

class TDx4winWriter : public TTargetWriter {
 public:
  std::vector<std::string> OutputNames(
      const std::string& exportName) const override {
    return {AdifNameFor(exportName), ManagerListName()};
  }

  void WriteHeaders(TFiles files, std::string_view logName,
                    std::int64_t /*now*/) override {
    TOutputBuffer& adif = *files[kDx4winAdif];
    adif.Commit(WriteAdifHeader(adif.Reserve(kMaxAdifHeaderBytes), logName));
  }

  const TWritten& Map(const TQso& qso) override {
    MapDx4winValues(qso, carried_, record_, written_);
    // Only the address is kept, and WriteQso reads the QSO through it, so the object must still
    // exist unchanged then.
    qso_ = &qso;
    return written_;
  }

  void WriteQso(TFiles files) override {
    // Has to come first: both writers below use the texts it fills in.
    MapDx4winTexts(*qso_, record_);
    if (record_.HasManagerLine) {
      TOutputBuffer& list = *files[kDx4winManagerList];
      list.Commit(WriteManagerLine(list.Reserve(kMaxManagerLineBytes),
                                   record_));
    }
    TOutputBuffer& adif = *files[kDx4winAdif];
    adif.Commit(WriteAdifRecord(adif.Reserve(kMaxAdifRecordBytes), record_));
  }

  void WriteEnds(TFiles /*files*/) override {}

 private:
  TDx4winCarried carried_;
  TAdifRecord record_;
  TWritten written_;
  const TQso* qso_ = nullptr;  // the QSO mapped last
};

}  // namespace

// DX4WIN's import has no field for the station's call sign.
std::unique_ptr<TTargetWriter> MakeDx4winWriter(
    const std::string& /*stationCall*/) {
  return std::make_unique<TDx4winWriter>();
}

}  // namespace pelkonv

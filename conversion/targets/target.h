#ifndef PELKONV_CONVERSION_TARGETS_TARGET_H_
#define PELKONV_CONVERSION_TARGETS_TARGET_H_

// What a conversion writes: one folder for each kind of output (dx4win/,
// adif/), each a mapping of the QSO model to its own files behind the
// interface below.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/qso/qso.h"
#include "conversion/qso/written.h"
#include "conversion/targets/output_buffer.h"
#include "pelkonv/target.h"

namespace pelkonv {

// One kind of output: its files, their order and headers, and the mapping
// of each QSO to them. A conversion maps every QSO, which the checks need
// whether or not anything is written; the writing functions take the
// target's files, opened in the order OutputNames gives.
class TTargetWriter {
 public:
  using TFiles = std::span<TOutputBuffer* const>;

  virtual ~TTargetWriter() = default;

  // The names of the files written beside the export named exportName, in
  // the order they are put in place; the first is the one the summary names.
  virtual std::vector<std::string> OutputNames(
      const std::string& exportName) const = 0;

  // The files' headers, for the log named logName (the export's bytes) at
  // the moment now (seconds since 1970-01-01 00:00 UTC).
  virtual void WriteHeaders(TFiles files, std::string_view logName,
                            std::int64_t now) = 0;

  // Maps a QSO; gives what the files hold of it, for the checks. Values
  // carried from QSO to QSO are the target's own.
  virtual const TWritten& Map(const TQso& qso) = 0;

  // Writes the QSO mapped last, when it was kept, while that QSO still
  // stands as it was mapped.
  virtual void WriteQso(TFiles files) = 0;

  // What closes the files, after the last QSO.
  virtual void WriteEnds(TFiles files) = 0;
};

// A new writer of the kind asked for; stationCall, the call sign of the
// station that made the QSOs (or empty), goes into the records of a target
// that has a field for it.
std::unique_ptr<TTargetWriter> MakeTargetWriter(
    TTarget target, const std::string& stationCall);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_TARGET_H_

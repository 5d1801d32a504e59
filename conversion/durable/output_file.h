#ifndef PELKONV_CONVERSION_DURABLE_OUTPUT_FILE_H_
#define PELKONV_CONVERSION_DURABLE_OUTPUT_FILE_H_

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "conversion/durable/background_writer.h"
#include "conversion/durable/file_system.h"
#include "conversion/durable/run_journal.h"
#include "conversion/durable/run_lock.h"
#include "conversion/targets/output_buffer.h"

namespace pelkonv {

// An output written to a new temporary file in its target's folder. The
// target itself is replaced only by ReplaceTargets, so an output that fails
// half-way leaves an earlier file of the target's name as it was. Bytes are
// gathered in one buffer while the other is being written.
class TOutputFile final : public TOutputBuffer {
 public:
  // Creates the temporary file, owner-only, under a name no file has yet in
  // folder; throws TIoError, TNameTaken when the name is taken.
  TOutputFile(const TFolder& folder, std::string target,
              std::string temporary);
  // The same, for a temporary file made already, open at file.
  TOutputFile(const TFolder& folder, std::string target,
              std::string temporary, TFile file);
  // Removes the temporary file unless it has taken the target's place or
  // is left for a later run to repair.
  ~TOutputFile();
  TOutputFile(const TOutputFile&) = delete;
  TOutputFile& operator=(const TOutputFile&) = delete;

  // Room for size more bytes (at most the buffer's size) at the position
  // returned; Commit then takes what was written up to end. Throws TIoError.
  char* Reserve(std::size_t size) override;
  void Commit(const char* end) override {
    used_ = static_cast<std::size_t>(end - buffers_[filling_].get());
  }

  // Writes out what is buffered, gives the file the permissions its target
  // should have (see TFolder::SetOutputPermissions; source is the open
  // export), flushes it to the disk and closes it; throws TIoError.
  void Finish(const TFile& source);

  const std::string& Target() const { return target_; }
  const std::string& Temporary() const { return temporary_; }

 private:
  friend void ReplaceTargets(TRunJournal& journal,
                             const std::string& exportName,
                             const std::vector<TOutputFile*>& outputs,
                             const TFile& source, const TIgnoredFile& ignored);

  void Flush();

  const TFolder& folder_;
  std::string target_;
  std::string temporary_;
  std::optional<TFile> file_;
  std::unique_ptr<TBackgroundWriter> writer_;
  std::unique_ptr<char[]> buffers_[2];
  int filling_ = 0;       // the buffer that gathers bytes
  std::size_t used_ = 0;  // bytes gathered in it
  bool placed_ = false;   // the temporary file has become the target
  bool kept_ = false;     // left for a later run to repair
};

// Puts the finished outputs of the run that journal belongs to in their
// targets' places, in the journal's order, all or none: when one cannot be
// placed, or the run is asked to end, those placed before it are put back as
// they were. Just before each is placed, its target is looked at again: one
// that has become the export itself (source) or another user's file fails
// the run. Then it removes the earlier targets and flushes the folder to
// the disk; a power cut or a killed process at any moment leaves what
// RepairEndedRuns makes all earlier files or all new ones again. Throws
// TIoError or TInterrupted before the last output is placed; after that,
// nothing.
void ReplaceTargets(TRunJournal& journal, const std::string& exportName,
                    const std::vector<TOutputFile*>& outputs,
                    const TFile& source, const TIgnoredFile& ignored);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_DURABLE_OUTPUT_FILE_H_

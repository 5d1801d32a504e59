/*
 * Gathers an output's bytes in two buffers, one filling while a background writer empties the
 * other, and later moves a group of finished temporaries to their targets. Finish has to come
 * before ReplaceTargets, because it drains the writer and closes the file. ReplaceTargets undoes
 * its placements when a step throws, and sets the flags by which each destructor decides whether
 * to remove its temporary.
 */
#include "conversion/durable/output_file.h"

#include <cerrno>
#include <system_error>
#include <utility>

#include "conversion/durable/file_buffer.h"
#include "conversion/durable/interruption.h"
#include "conversion/durable/io_error.h"
#include "conversion/durable/output_check.h"

namespace pelkonv {

namespace {

TFile NewTemporary(const TFolder& folder, const std::string& temporary) {
  std::optional<TFile> file = folder.CreateNew(temporary);
  if (!file) throw TNameTaken(folder.PathOf(temporary));
  return std::move(*file);
}

}  // namespace

// temporary is copied, not moved: arguments are evaluated in no fixed order, and NewTemporary
// reads it in the same call.
TOutputFile::TOutputFile(const TFolder& folder, std::string target,
                         std::string temporary)
    : TOutputFile(folder, std::move(target), temporary,
                  NewTemporary(folder, temporary)) {}

TOutputFile::TOutputFile(const TFolder& folder, std::string target,
                         std::string temporary, TFile file)
    : folder_(folder),
      target_(std::move(target)),
      temporary_(std::move(temporary)),
      file_(std::move(file)) {
  // An exception here leaves the object unconstructed, so its destructor does not run and the
  // handlers must remove the temporary themselves.
  try {
    buffers_[0] = std::make_unique<char[]>(kFileBufferSize);
    buffers_[1] = std::make_unique<char[]>(kFileBufferSize);
    writer_ = std::make_unique<TBackgroundWriter>(*file_);
  } catch (const std::system_error& error) {  // no thread could start
    file_.reset();
    folder_.Remove(temporary_);
    ThrowIoError(error.code().value(), folder_.PathOf(temporary_));
  } catch (...) {
    file_.reset();
    folder_.Remove(temporary_);
    throw;
  }
}

TOutputFile::~TOutputFile() {
  // The writer must go first. By declaration order the buffers would be destroyed before it, while
  // it might still be reading one.
  writer_.reset();
  file_.reset();
  if (!placed_ && !kept_ && !temporary_.empty()) folder_.Remove(temporary_);
}

// With a buffer of 100 bytes and 90 used, a request for 10 still fits, while one for 20 flushes
// and returns the start of the other buffer.
char* TOutputFile::Reserve(std::size_t size) {
  if (used_ + size > kFileBufferSize) Flush();
  return buffers_[filling_].get() + used_;
}

void TOutputFile::Flush() {
  // The earlier write must end before the buffers swap, or new bytes would overwrite those still
  // being written.
  writer_->Wait();
  writer_->Start(buffers_[filling_].get(), used_);
  filling_ = 1 - filling_;
  used_ = 0;
}

void TOutputFile::Finish(const TFile& source) {
  Flush();
  writer_->Wait();
  writer_.reset();
  folder_.SetOutputPermissions(*file_, target_, source);
  file_->Sync();
  file_->Close();
}

void ReplaceTargets(TRunJournal& journal, const std::string& exportName,
                    const std::vector<TOutputFile*>& outputs,
                    const TFile& source, const TIgnoredFile& ignored) {
  const TFolder& folder = journal.Folder();
  const TRunNames& names = journal.Names();
  std::vector<std::string> backups;
  for (std::size_t n = 0; n < outputs.size(); ++n) {
    // Names and room are allocated before any target changes. The push_back after Place then
    // cannot fail for want of memory and leave a placed output unrecorded.
    backups.push_back(names.Backup(n));
  }
  const TFileId sourceId = IdOf(source);
  std::vector<TPlaced> placed;
  placed.reserve(outputs.size());
  const TRunLock lock(folder, ignored);
  try {
    journal.BeginReplacing();
    for (TOutputFile* output : outputs) {
      ThrowIfInterrupted();
      const TRefusal refusal =
          TargetRefusal(folder, output->Target(), exportName, sourceId);
      if (refusal != rfNone) {
        const std::filesystem::path path = folder.PathOf(output->Target());
        throw TIoError(0, path, RefusalText(refusal, BytesFromPath(path)));
      }
      // placed.size() is still this output's own index here: with two placed, the third takes
      // backups[2].
      placed.push_back(folder.Place(output->Temporary(), output->Target(),
                                    backups[placed.size()]));
    }
  } catch (...) {
    bool back = true;
    // Goes from the last placed to the first, and carries on after a failure so that as many
    // targets as possible are put back.
    for (std::size_t n = placed.size(); n-- > 0;) {
      const TOutputFile* output = outputs[n];
      back &= folder.PutBack(output->Temporary(), output->Target(),
                             backups[n], placed[n]);
    }
    // Once the journal says that every target is its earlier file again,
    // the temporaries may go; until then a missing one would read as a
    // placed output, so where that cannot be said they stay, for a later
    // run to repair.
    if (!back || !journal.NoteRolledBack()) {
      for (TOutputFile* output : outputs) output->kept_ = true;
    }
    throw;
  }
  // The new outputs stand: from here on nothing fails.
  for (std::size_t n = 0; n < outputs.size(); ++n) {
    outputs[n]->placed_ = true;
    if (placed[n] == plEarlierKept) folder.Remove(backups[n]);
  }
  folder.Sync();
}

}  // namespace pelkonv

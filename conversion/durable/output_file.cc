#include "conversion/durable/output_file.h"

#include <cerrno>
#include <system_error>
#include <utility>
#include <vector>

#include "conversion/durable/file_buffer.h"
#include "conversion/durable/interruption.h"
#include "conversion/durable/io_error.h"

namespace pelkonv {

TOutputFile::TOutputFile(std::filesystem::path target,
                         std::filesystem::path temporary)
    : target_(std::move(target)),
      temporary_(std::move(temporary)),
      buffers_{std::make_unique<char[]>(kFileBufferSize),
               std::make_unique<char[]>(kFileBufferSize)} {
  file_ = TFile::CreateNew(temporary_);
  if (!file_) ThrowIoError(EEXIST, temporary_);
  try {
    writer_ = std::make_unique<TBackgroundWriter>(*file_);
  } catch (const std::system_error& error) {  // no thread could start
    file_.reset();
    RemoveFile(temporary_);
    ThrowIoError(error.code().value(), temporary_);
  } catch (...) {
    file_.reset();
    RemoveFile(temporary_);
    throw;
  }
}

TOutputFile::~TOutputFile() {
  writer_.reset();
  file_.reset();
  if (!placed_ && !kept_ && !temporary_.empty()) RemoveFile(temporary_);
}

char* TOutputFile::Reserve(std::size_t size) {
  if (used_ + size > kFileBufferSize) Flush();
  return buffers_[filling_].get() + used_;
}

void TOutputFile::Flush() {
  writer_->Wait();
  writer_->Start(buffers_[filling_].get(), used_);
  filling_ = 1 - filling_;
  used_ = 0;
}

void TOutputFile::Finish() {
  Flush();
  writer_->Wait();
  writer_.reset();
  file_->Sync();
  file_->Close();
}

void ReplaceTargets(TRunJournal& journal,
                    std::initializer_list<TOutputFile*> outputs) {
  const TRunNames& names = journal.Names();
  std::vector<std::filesystem::path> backups;
  for (std::size_t n = 0; n < outputs.size(); ++n) {
    backups.push_back(names.Backup(n));
  }
  std::vector<TPlaced> placed;
  placed.reserve(outputs.size());
  const TFolderLock lock(names.Folder);
  try {
    journal.BeginReplacing();
    for (TOutputFile* output : outputs) {
      ThrowIfInterrupted();
      placed.push_back(PlaceFile(output->Temporary(), output->Target(),
                                 backups[placed.size()]));
    }
  } catch (...) {
    bool back = true;
    for (std::size_t n = placed.size(); n-- > 0;) {
      const TOutputFile* output = outputs.begin()[n];
      back &= PutBack(output->Temporary(), output->Target(), backups[n],
                      placed[n]);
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
  std::size_t n = 0;
  for (TOutputFile* output : outputs) {
    output->placed_ = true;
    if (placed[n] == plEarlierKept) RemoveFile(backups[n]);
    ++n;
  }
  SyncFolder(names.Folder);
}

}  // namespace pelkonv

/*
 * Builds an output under a temporary name in the target's own folder, so that a rename can later
 * put it in place. Bytes gather in one of two buffers while a background writer handles the other.
 * Finish must run before ReplaceTargets, as it brings the last bytes to disk before the file gets
 * its final name.
 */
#include "conversion/output_file.h"

#include <cerrno>
#include <string>
#include <vector>

#include "conversion/file_buffer.h"
#include "conversion/io_error.h"

namespace pelkonv {

namespace {

constexpr int kNameAttempts = 100;

}  // namespace

TOutputFile::TOutputFile(std::filesystem::path target,
                         const TTemporaryNames& names)
    : target_(std::move(target)),
      buffers_{std::make_unique<char[]>(kFileBufferSize),
               std::make_unique<char[]>(kFileBufferSize)} {
  const std::filesystem::path folder = target_.parent_path();
  // CreateNew leaves file_ empty when a name is taken, so another name is tried, up to 100 times.
  for (int attempt = 0; !file_; ++attempt) {
    if (attempt == kNameAttempts) ThrowIoError(EEXIST, target_);
    temporary_ = folder / names();
    try {
      file_ = TFile::CreateNew(temporary_);
    } catch (...) {
      temporary_.clear();
      throw;
    }
  }
  writer_ = std::make_unique<TBackgroundWriter>(*file_);
}

TOutputFile::~TOutputFile() {
  // The writer uses the file, so it goes first.
  writer_.reset();
  file_.reset();
  if (!placed_ && !temporary_.empty()) RemoveFile(temporary_);
}

char* TOutputFile::Reserve(std::size_t size) {
  // size must not exceed kFileBufferSize: a flush makes room for one buffer at most.
  if (used_ + size > kFileBufferSize) Flush();
  return buffers_[filling_].get() + used_;
}

void TOutputFile::Flush() {
  // The other buffer may still be being written, and it is the next to be filled.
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

void ReplaceTargets(std::initializer_list<TOutputFile*> outputs) {
  std::vector<TPlacement> placements;
  for (TOutputFile* output : outputs) {
    try {
      placements.push_back(PlaceFile(output->Temporary(), output->Target()));
    } catch (...) {
      // Undone from the last to the first: if the third output fails, 1 and then 0 are put back.
      for (std::size_t i = placements.size(); i-- > 0;) {
        const TOutputFile* placed = outputs.begin()[i];
        PutBack(placed->Temporary(), placed->Target(), placements[i]);
      }
      throw;
    }
  }
  std::size_t i = 0;
  std::filesystem::path synced;
  for (TOutputFile* output : outputs) {
    const TPlacement& placement = placements[i++];
    if (placement.Kind == TPlacement::pkKept) RemoveFile(placement.Earlier);
    output->placed_ = true;
    const std::filesystem::path folder = output->Target().parent_path();
    // i is already 1 for the first output, whose folder may be empty and so equal the initial
    // synced.
    if (i == 1 || folder != synced) SyncFolder(folder);
    synced = folder;
  }
}

}  // namespace pelkonv

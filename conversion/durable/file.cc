// The parts of TFile and TFolder that need no platform.

#include <utility>

#include "conversion/durable/file_system.h"
#include "conversion/durable/io_error.h"
#include "conversion/texts.h"

namespace pelkonv {

TFile TFile::OpenForReading(const std::filesystem::path& path) {
  int error = 0;
  std::optional<TFile> file = TryOpenForReading(path, error);
  if (!file) ThrowIoError(error, path);
  // A TFile can be moved but not copied, and *file is an lvalue, so the move must be spelled out.
  return std::move(*file);
}

TFile::TFile(TFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoFile)),
      path_(std::move(other.path_)) {}

TFile& TFile::operator=(TFile&& other) noexcept {
  // Without this test, assigning a file to itself would close the handle it goes on holding.
  if (this != &other) {
    if (handle_ != kNoFile) Abandon(handle_);
    handle_ = std::exchange(other.handle_, kNoFile);
    path_ = std::move(other.path_);
  }
  return *this;
}

TFile::~TFile() {
  if (handle_ != kNoFile) Abandon(handle_);
}

void TFile::Fail(int error) const { ThrowIoError(error, path_); }

void TFile::ThrowCut() const {
  throw TIoError(0, path_, texts::kReadBeyondEnd);
}

bool TFolder::PutBack(const std::string& temporary, const std::string& target,
                      const std::string& backup,
                      TPlaced placed) const noexcept {
  // The placed file must leave target first, as Rename would otherwise replace it with the backup.
  // If this step fails, the backup stays untouched.
  if (!Rename(target, temporary)) return false;
  return placed == plNoEarlier || Rename(backup, target);
}

}  // namespace pelkonv

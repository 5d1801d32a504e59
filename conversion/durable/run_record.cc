#include "conversion/durable/run_record.h"

#include <exception>
#include <optional>


namespace pelkonv {

namespace {

constexpr std::string_view kRecordPrefix = "run-";
// A journal's header is small; a record longer is no record of ours.
constexpr std::size_t kMaxRecordBytes = 64 * 1024;

std::string RecordName(const std::string& id) {
  return std::string(kRecordPrefix) + id;
}

}  // namespace

TRunRecords::TRunRecords() : folder_(OpenStateFolder()) {}

// A failure, for want of memory too, only leaves the run without a record.
bool TRunRecords::Make(const std::string& id,
                       std::string_view header) const noexcept {
  if (!folder_) return false;
  std::string name;
  try {
    name = RecordName(id);
    std::optional<TFile> file = folder_->CreateNew(name);
    if (!file) return false;
    file->Write(header.data(), header.size());
    file->Sync();
    file->Close();
    folder_->Sync();
    return true;
  } catch (const std::exception&) {
    if (!name.empty()) folder_->Remove(name);
    return false;
  }
}

bool TRunRecords::Proves(const std::string& id, std::string_view header,
                         bool cutShort) const noexcept {
  if (!folder_) return false;
  try {
    std::optional<TFile> file = folder_->OpenExport(RecordName(id));
    if (!file) return false;
    std::string text(kMaxRecordBytes + 1, '\0');
    text.resize(file->ReadAt(0, text.data(), text.size()));
    return cutShort ? text.starts_with(header) : text == header;
  } catch (const std::exception&) {
    return false;
  }
}

void TRunRecords::Remove(const std::string& id) const noexcept {
  try {
    if (folder_ && folder_->Remove(RecordName(id))) folder_->Sync();
  } catch (const std::exception&) {
    // left for want of memory: it proves a journal that is gone
  }
}

bool TRunRecords::Has(const std::string& id) const noexcept {
  try {
    return folder_ && folder_->Look(RecordName(id)).has_value();
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace pelkonv

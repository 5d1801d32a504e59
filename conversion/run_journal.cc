#include "conversion/run_journal.h"

#include <cerrno>
#include <string_view>

#include "conversion/io_error.h"

namespace pelkonv {

namespace {

// A journal: the title line, one line per target with the byte length of
// its name before the name (names may hold any byte but "/"), and the
// marker line once the replacing begins.
constexpr std::string_view kTitle = "Pelkonv journal 1\n";
constexpr std::string_view kReplacing = "replacing\n";
// Journals are small; anything longer is no journal of ours.
constexpr std::size_t kMaxJournalBytes = 64 * 1024;
constexpr int kNameAttempts = 100;

}  // namespace

TRunJournal::TRunJournal(const std::filesystem::path& folder,
                         const std::vector<std::filesystem::path>& targets) {
  for (int attempt = 0; !file_; ++attempt) {
    if (attempt == kNameAttempts) ThrowIoError(EEXIST, folder);
    names_ = NewRunNames(folder);
    journalPath_ = names_.Journal();
    file_ = TFile::CreateHeld(journalPath_);
  }
  try {
    for (std::size_t n = 0; n < targets.size(); ++n) {
      runFiles_.push_back(names_.Temporary(n));
      runFiles_.push_back(names_.Backup(n));
    }
    std::string text(kTitle);
    for (const std::filesystem::path& target : targets) {
      const std::string name = BytesFromPath(target.filename());
      text += std::to_string(name.size()) + " " + name + "\n";
    }
    file_->Write(text.data(), text.size());
    file_->Sync();
  } catch (...) {
    RemoveFile(journalPath_);
    throw;
  }
}

TRunJournal::~TRunJournal() {
  for (const std::filesystem::path& path : runFiles_) {
    if (PathExists(path)) return;  // left to a later run, to repair
  }
  // Removed while held where the system allows it, so that no other run
  // takes it for one to repair meanwhile.
  const bool removed = RemoveFile(journalPath_);
  file_.reset();
  if (!removed) RemoveFile(journalPath_);
}

void TRunJournal::BeginReplacing() {
  file_->Write(kReplacing.data(), kReplacing.size());
  file_->Sync();
  SyncFolder(names_.Folder);
}

std::optional<TJournal> ReadJournal(TFile& file) {
  std::string text;
  char buffer[4096];
  while (const std::size_t n = file.Read(buffer, sizeof buffer)) {
    text.append(buffer, n);
    if (text.size() > kMaxJournalBytes) return std::nullopt;
  }
  std::string_view rest = text;
  if (!rest.starts_with(kTitle)) return std::nullopt;
  rest.remove_prefix(kTitle.size());
  TJournal journal;
  while (!rest.empty() && rest != kReplacing) {
    const std::size_t space = rest.find(' ');
    if (space == std::string_view::npos || space == 0 || space > 5) {
      return std::nullopt;
    }
    std::size_t size = 0;
    for (const char c : rest.substr(0, space)) {
      if (c < '0' || c > '9') return std::nullopt;
      size = size * 10 + static_cast<std::size_t>(c - '0');
    }
    rest.remove_prefix(space + 1);
    if (rest.size() <= size || rest[size] != '\n') return std::nullopt;
    journal.Targets.emplace_back(rest.substr(0, size));
    rest.remove_prefix(size + 1);
  }
  journal.Replacing = rest == kReplacing;
  return journal;
}

}  // namespace pelkonv

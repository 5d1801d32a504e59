#include "conversion/durable/run_journal.h"

#include <cerrno>
#include <string_view>

#include "conversion/durable/io_error.h"

namespace pelkonv {

namespace {

// A journal: the title line, one line per target with the byte length of
// its name before the name (names may hold any byte but "/"), the marker
// line once the replacing begins, and another once a failed run has put
// every earlier target back: from then on a missing temporary no longer
// means a placed output, as the temporaries are being removed.
constexpr std::string_view kTitle = "Pelkonv journal 1\n";
constexpr std::string_view kReplacing = "replacing\n";
constexpr std::string_view kRolledBack = "rolled back\n";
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

bool TRunJournal::NoteRolledBack() noexcept {
  return pelkonv::NoteRolledBack(*file_);
}

bool NoteRolledBack(TFile& file) noexcept {
  try {
    file.Write(kRolledBack.data(), kRolledBack.size());
    file.Sync();
    return true;
  } catch (const std::exception&) {
    return false;
  }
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
  // A marker is a line of its own, not the end of a target's name.
  const auto ends = [&rest](std::string_view marker) {
    if (!rest.ends_with(marker)) return false;
    const std::string_view before =
        rest.substr(0, rest.size() - marker.size());
    if (!before.empty() && before.back() != '\n') return false;
    rest = before;
    return true;
  };
  journal.RolledBack = ends(kRolledBack);
  journal.Replacing = ends(kReplacing);
  if (journal.RolledBack && !journal.Replacing) return std::nullopt;
  while (!rest.empty()) {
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
  return journal;
}

}  // namespace pelkonv

#include "conversion/durable/run_journal.h"

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "conversion/durable/io_error.h"
#include "conversion/durable/output_names.h"

namespace pelkonv {

namespace {

constexpr std::string_view kTitle = "Pelkonv journal 4\n";
constexpr std::string_view kIdentity = "keys";
constexpr std::string_view kReplacing = "replacing\n";
constexpr std::string_view kRolledBack = "rolled back\n";
// Journals are small; anything longer is no journal of ours.
constexpr std::size_t kMaxJournalBytes = 64 * 1024;
// The longest name's length has this many digits at most.
constexpr std::size_t kMaxLengthDigits = 5;
constexpr int kNameAttempts = 100;

std::string NameLine(const std::string& name) {
  return std::to_string(name.size()) + " " + name + "\n";
}

// Takes the "keys KEY...\n" line from the front of text into journal;
// false when text does not start with one.
bool TakeIdentity(std::string_view& text, TJournal& journal) {
  if (!text.starts_with(kIdentity)) return false;
  std::string_view rest = text.substr(kIdentity.size());
  const std::size_t end = rest.find('\n');
  if (end == std::string_view::npos) return false;
  std::string_view line = rest.substr(0, end);
  while (!line.empty()) {
    if (line.front() != ' ') return false;
    line.remove_prefix(1);
    const std::string key(line.substr(0, line.find(' ')));
    if (!IsRunId(key)) return false;
    journal.Keys.push_back(key);
    line.remove_prefix(key.size());
  }
  text = rest.substr(end + 1);
  return true;
}

// Takes one "LENGTH NAME\n" line from the front of text; leaves text as it
// was when it does not start with one.
std::optional<std::string> TakeName(std::string_view& text) {
  std::string_view rest = text;
  const std::size_t space = rest.find(' ');
  if (space == std::string_view::npos || space == 0 ||
      space > kMaxLengthDigits) {
    return std::nullopt;
  }
  std::size_t size = 0;
  for (const char c : rest.substr(0, space)) {
    if (c < '0' || c > '9') return std::nullopt;
    size = size * 10 + static_cast<std::size_t>(c - '0');
  }
  rest.remove_prefix(space + 1);
  if (rest.size() <= size || rest[size] != '\n') return std::nullopt;
  std::string name(rest.substr(0, size));
  text = rest.substr(size + 1);
  return name;
}

// What the markers after the names say: a marker cut short counts as not
// yet written. Nothing for any other text.
std::optional<TJournal::TState> StateOf(std::string_view markers) {
  if (kReplacing.starts_with(markers) && markers != kReplacing) {
    return TJournal::jsWriting;
  }
  if (!markers.starts_with(kReplacing)) return std::nullopt;
  markers.remove_prefix(kReplacing.size());
  if (markers == kRolledBack) return TJournal::jsRolledBack;
  if (kRolledBack.starts_with(markers)) return TJournal::jsReplacing;
  return std::nullopt;
}

// Whether the names are an export's and some of its outputs', each once.
bool NamesMatch(const TJournal& journal) {
  if (journal.Targets.empty() || !IsPlainFileName(journal.Export)) {
    return false;
  }
  for (std::size_t n = 0; n < journal.Targets.size(); ++n) {
    if (!IsOutputOf(journal.Targets[n], journal.Export)) return false;
    for (std::size_t m = 0; m < n; ++m) {
      if (journal.Targets[m] == journal.Targets[n]) return false;
    }
  }
  return true;
}

}  // namespace

TRunJournal::TRunJournal(const TFolder& folder, const std::string& exportName,
                         const std::vector<std::string>& targets)
    : folder_(folder) {
  std::string text;
  for (int attempt = 0; !file_; ++attempt) {
    if (attempt == kNameAttempts) throw TNameTaken(folder.PathOf(journalName_));
    names_ = NewRunNames(targets.size());
    journalName_ = names_.Journal();
    text = kTitle;
    text += kIdentity;
    for (const std::string& key : names_.Keys) text += " " + key;
    text += "\n";
    text += NameLine(exportName);
    for (const std::string& target : targets) text += NameLine(target);
    // The record first: a journal on the disk always has one. Without a
    // state folder the run goes on, its journal proving nothing.
    recorded_ = records_.Make(names_.Id, text);
    try {
      file_ = folder.CreateHeld(journalName_);
    } catch (...) {
      if (recorded_) records_.Remove(names_.Id);
      throw;
    }
    if (!file_ && recorded_) records_.Remove(names_.Id);
  }
  try {
    // A file the run has just made, owner-only, tells whether the file
    // system keeps permissions.
    keepsPermissions_ = EntryOf(*file_).OwnerOnly;
    for (std::size_t n = 0; n < targets.size(); ++n) {
      runFiles_.push_back(names_.Temporary(n));
      runFiles_.push_back(names_.Backup(n));
    }
    file_->Write(text.data(), text.size());
    file_->Sync();
  } catch (...) {
    Remove();
    throw;
  }
}

TRunJournal::~TRunJournal() {
  for (const std::string& name : runFiles_) {
    const std::optional<TEntry> entry = folder_.Look(name);
    if (entry && entry->Mine &&
        (entry->Kind == TEntry::ekFile || entry->Kind == TEntry::ekLink)) {
      return;  // for a later run
    }
  }
  Remove();
}

void TRunJournal::Remove() {
  // Removed while held where the system allows it, so that no other run
  // takes it for one to repair meanwhile.
  bool removed = folder_.Remove(journalName_);
  file_.reset();
  if (!removed) removed = folder_.Remove(journalName_);
  if (removed && recorded_) records_.Remove(names_.Id);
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
  folder_.Sync();
}

std::optional<TJournal> ReadJournal(TFile& file) {
  std::string text;
  char buffer[4096];
  while (const std::size_t n = file.Read(buffer, sizeof buffer)) {
    text.append(buffer, n);
    if (text.size() > kMaxJournalBytes) return std::nullopt;
  }
  // Cut short before its names were written: the run had no temporaries
  // yet, as it makes them only once its journal is on the disk.
  TJournal cut;
  cut.Header = text;
  cut.CutShort = true;
  if (kTitle.starts_with(text)) return cut;
  if (!text.starts_with(kTitle)) return std::nullopt;
  std::string_view rest = text;
  rest.remove_prefix(kTitle.size());
  TJournal journal;
  // Cut short before its names: as above.
  if (kIdentity.starts_with(rest) ||
      (rest.starts_with(kIdentity) &&
       rest.find('\n') == std::string_view::npos)) {
    return cut;
  }
  if (!TakeIdentity(rest, journal)) return std::nullopt;
  std::optional<std::string> name = TakeName(rest);
  while (name) {
    if (journal.Export.empty()) {
      journal.Export = std::move(*name);
    } else {
      journal.Targets.push_back(std::move(*name));
    }
    if (rest.empty() || rest.starts_with(kReplacing.substr(0, 1))) break;
    name = TakeName(rest);
  }
  const std::optional<TJournal::TState> state = StateOf(rest);
  if (!state || !NamesMatch(journal)) return std::nullopt;
  journal.State = *state;
  journal.Header = text.substr(0, text.size() - rest.size());
  return journal;
}

bool IsOwnRunFile(const TFolder& folder, const std::string& name,
                  bool linkToo) {
  const std::optional<TEntry> entry = folder.Look(name);
  return entry && entry->Mine &&
         ((entry->Kind == TEntry::ekFile && entry->Links == 1) ||
          (linkToo && entry->Kind == TEntry::ekLink));
}

}  // namespace pelkonv

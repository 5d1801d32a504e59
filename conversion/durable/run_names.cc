/*
 * Builds the hidden file names of a run and recognizes them again in a folder listing. The
 * builders join a shared prefix, the run's id and a suffix; the parsers accept just that shape, so
 * a change to one side needs the same change to the other. It works on strings alone and never
 * looks at the disk.
 */
#include "conversion/durable/run_names.h"

#include <cstdint>
#include <cstdio>
#include <random>
#include <string_view>

namespace pelkonv {

namespace {

constexpr std::string_view kPrefix = ".pelkonv-";
constexpr std::string_view kJournalSuffix = ".journal";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kIdLength = 16;

// Lower case only, as NewId prints it; "AB" is refused.
bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

}  // namespace

std::string TRunNames::Journal() const {
  return std::string(kPrefix) + Id + std::string(kJournalSuffix);
}

std::string TRunNames::Temporary(std::size_t n) const {
  std::string name = std::string(kPrefix) + Id + "-" + std::to_string(n);
  // Keys holds pairs: output 1 takes Keys[2] here and Keys[3] for its backup. Until a journal's
  // keys are filled in, the name comes out without one.
  if (2 * n < Keys.size()) name += "-" + Keys[2 * n];
  return name + std::string(kTemporarySuffix);
}

std::string TRunNames::Backup(std::size_t n) const {
  std::string name = std::string(kPrefix) + Id + "-" + std::to_string(n);
  if (2 * n + 1 < Keys.size()) name += "-" + Keys[2 * n + 1];
  return name + ".old";
}

// Leaves Keys unused, so repair finds temporaries even when the journal was cut short before its
// keys.
bool TRunNames::IsTemporary(const std::string& name) const {
  const std::string stem = std::string(kPrefix) + Id + "-";
  if (!name.starts_with(stem) || !name.ends_with(kTemporarySuffix)) {
    return false;
  }
  // The stem ends in "-", which the suffix lacks, so the two cannot overlap and the length cannot
  // wrap below zero.
  std::string_view number = std::string_view(name).substr(
      stem.size(), name.size() - stem.size() - kTemporarySuffix.size());
  const std::size_t dash = number.find('-');
  if (dash != std::string_view::npos) {
    if (!IsRunId(std::string(number.substr(dash + 1)))) return false;
    number = number.substr(0, dash);
  }
  if (number.empty()) return false;
  for (const char c : number) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

namespace {

std::string NewId() {
  static std::random_device random;
  const std::uint64_t id =
      (static_cast<std::uint64_t>(random()) << 32) ^ random();
  char text[kIdLength + 1];
  // Zero padding keeps small values at 16 digits, as IsRunId demands: 0x2a gives
  // "000000000000002a".
  std::snprintf(text, sizeof text, "%016llx",
                static_cast<unsigned long long>(id));
  return text;
}

}  // namespace

TRunNames NewRunNames(std::size_t count) {
  TRunNames names{NewId(), {}};
  for (std::size_t n = 0; n < 2 * count; ++n) names.Keys.push_back(NewId());
  return names;
}

bool IsRunId(const std::string& id) {
  if (id.size() != kIdLength) return false;
  for (const char c : id) {
    if (!IsHex(c)) return false;
  }
  return true;
}

std::optional<std::string> JournalId(const std::string& fileName) {
  const std::string_view name = fileName;
  // The exact length, 9 + 16 + 8 = 33, leaves just the id between prefix and suffix.
  if (name.size() != kPrefix.size() + kIdLength + kJournalSuffix.size() ||
      !name.starts_with(kPrefix) || !name.ends_with(kJournalSuffix)) {
    return std::nullopt;
  }
  const std::string_view id = name.substr(kPrefix.size(), kIdLength);
  for (const char c : id) {
    if (!IsHex(c)) return std::nullopt;
  }
  return std::string(id);
}

std::string LockName(const std::string& user) {
  return std::string(kPrefix) + user + ".lock";
}

}  // namespace pelkonv

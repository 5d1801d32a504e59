/*
 * Judges one conversion by comparing its exit, its two streams and the folder's files with the
 * folder's reference data: the result of a clean conversion, the earlier outputs and the export's
 * bytes. The checks return nothing and do not stop the test; they append to the caller's
 * TProblems, so one run can yield several problems and a sweep can gather many runs. CheckCleanRun
 * converts again itself, so it belongs after the checks on the run before it, whose outputs it
 * replaces.
 */
#include "tests/faults/outcome.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <regex>

namespace {

// Outputs in a report: a known set by name, else their first bytes.
std::string Describe(const TConversionFolder& folder, const TOutputs& outputs) {
  const TOutputs& fresh = folder.Clean().Outputs;
  const TOutputs& earlier = folder.Earlier();
  // Earlier is compared first, so bytes that are the same in both sets are called "earlier".
  // PrintToString escapes the 40 bytes, which keeps the problem on one line.
  auto one = [](const std::string& bytes, const std::string& earlier,
                const std::string& newer) -> std::string {
    if (bytes == earlier) return "earlier";
    if (bytes == newer) return "new";
    return testing::PrintToString(bytes.substr(0, 40)) + "...";
  };
  std::string description =
      "adi " + one(outputs.Adif, earlier.Adif, fresh.Adif) + ", list " +
      one(outputs.List, earlier.List, fresh.List);
  // The adx output is described for the kAdif target alone.
  if (folder.Target() == kAdif) {
    description += ", adx " + one(outputs.Adx, earlier.Adx, fresh.Adx);
  }
  return description;
}

void CheckExport(const TConversionFolder& folder, TProblems& problems) {
  if (ReadFile(folder.Path() / folder.ExportName()) != folder.ExportBytes()) {
    problems.Add("the export changed");
  }
}

std::string Joined(const std::vector<std::string>& names) {
  std::string joined;
  for (const std::string& name : names)
    joined += (joined.empty() ? "" : " ") + name;
  return joined;
}

}  // namespace

std::string TProblems::Text() const {
  std::string text;
  for (const std::string& problem : list_) text += problem + "\n";
  return text;
}

// Callers compare the whole text, line end included. Errors outside the named groups keep their
// number: 32 gives "I/O error 32.\n".
std::string ErrorMessage(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return "File access denied.\n";
    case ENOSPC:
    case EDQUOT:
      return "Disk full.\n";
    case EMFILE:
    case ENFILE:
      return "Too many open files.\n";
    case ENOMEM:
      return "Out of memory.\n";
    default:
      return "I/O error " + std::to_string(error) + ".\n";
  }
}

void CheckSucceeded(const TConversionFolder& folder, const TChildResult& run,
                    TProblems& problems) {
  const TConversion& fresh =
      folder.Clean();
  if (!run.Exited(0)) problems.Add(run.How() + " where exit 0 was due");
  if (run.Out != fresh.Summary) {
    problems.Add("standard output " + testing::PrintToString(run.Out) +
                 " is not the summary");
  }
  if (run.Err != fresh.Warnings) {
    problems.Add("standard error " +
                 testing::PrintToString(run.Err.substr(0, 400)) +
                 " is not the export's warnings");
  }
  // Read from the folder after the run, so this tests what is on disk and not what the run said.
  const TOutputs outputs = folder.Outputs();
  if (outputs != fresh.Outputs) {
    problems.Add("after a success the outputs are " +
                 Describe(folder, outputs));
  }
  CheckExport(folder, problems);
}

void CheckFailed(const TConversionFolder& folder, const TChildResult& run,
                 const std::vector<std::string>& messages,
                 TProblems& problems) {
  if (!run.Exited(1)) problems.Add(run.How() + " where exit 1 was due");
  if (!run.Out.empty()) {
    problems.Add("standard output " + testing::PrintToString(run.Out) +
                 " after a failure");
  }
  // Warnings about the records read before the failure may come first.
  const std::size_t last =
      run.Err.size() < 2 ? 0 : run.Err.rfind('\n', run.Err.size() - 2) + 1;
  const std::string message = run.Err.substr(last);
  const std::string& warnings =
      folder.Clean().Warnings;
  // What precedes the message must be a prefix of the clean run's warnings; none at all passes, a
  // changed or reordered one does not.
  if (std::find(messages.begin(), messages.end(), message) == messages.end() ||
      !warnings.starts_with(run.Err.substr(0, last))) {
    problems.Add("standard error " +
                 testing::PrintToString(run.Err.substr(0, 400)) +
                 " does not end in one of " + testing::PrintToString(messages));
  }
  const TOutputs outputs = folder.Outputs();
  if (outputs != folder.Earlier()) {
    problems.Add("after a failure the outputs are " +
                 Describe(folder, outputs));
  }
  CheckExport(folder, problems);
}

void CheckSucceededOrFailed(const TConversionFolder& folder,
                            const TChildResult& run,
                            const std::vector<std::string>& messages,
                            TProblems& problems) {
  // Any end but exit 0 goes to CheckFailed, which wants exit 1, so a run killed by a signal is
  // still a problem.
  if (run.Exited(0)) {
    CheckSucceeded(folder, run, problems);
  } else {
    CheckFailed(folder, run, messages, problems);
  }
}

void CheckConsistent(const TConversionFolder& folder, TProblems& problems) {
  const TOutputs outputs = folder.Outputs();
  // Sets are compared whole: a new list beside an earlier adi equals neither and is reported.
  if (outputs != folder.Earlier() && outputs != folder.Clean().Outputs) {
    problems.Add("the outputs are no set: " + Describe(folder, outputs));
  }
  CheckExport(folder, problems);
}

void CheckLeftovers(const TConversionFolder& folder, bool removalFailed,
                    TProblems& problems) {
  std::vector<std::string> leftovers = folder.Leftovers();
  // Where removals fail, the user's lock may stay too; the next run takes
  // it over.
  static const std::regex kLock(R"(\.pelkonv-[0-9]+\.lock)");
  if (removalFailed) {
    std::erase_if(leftovers, [](const std::string& name) {
      return std::regex_match(name, kLock);
    });
  }
  if (leftovers.empty()) return;
  // Without a failed removal nothing is excused, not even the lock, which was not filtered out
  // above.
  if (!removalFailed) {
    problems.Add("left behind: " + Joined(leftovers));
    return;
  }
  static const std::regex kJournal(R"(\.pelkonv-([0-9a-f]{16})\.journal)");
  std::smatch match;
  std::string id;
  for (const std::string& name : leftovers) {
    // With several journals the last one listed gives the id; the others then fail the match below
    // and are reported.
    if (std::regex_match(name, match, kJournal)) id = match[1];
  }
  if (id.empty()) {
    problems.Add("a removal failed and no journal is left with " +
                 Joined(leftovers));
    return;
  }
  // Temporaries and backups carry their number and a key of their own.
  const std::regex ofTheRun(
      R"(\.pelkonv-)" + id +
      R"((\.journal|-[0-9]+-[0-9a-f]{16}\.(tmp|old)))");
  for (const std::string& name : leftovers) {
    if (!std::regex_match(name, ofTheRun)) {
      problems.Add("left behind beside the journal of " + id + ": " + name);
    }
  }
}

void CheckCleanRun(const TConversionFolder& folder, TProblems& problems,
                   const std::string& plan) {
  const TChildResult run = Convert(folder, plan);
  // Gathered apart so that each problem can be marked as the later run's before it joins the
  // caller's.
  TProblems found;
  CheckSucceeded(folder, run, found);
  const std::vector<std::string> names = folder.Names();
  std::vector<std::string> sorted{"eksport.adi", folder.ExportName(),
                                  "qsl_manager.txt"};
  if (folder.Target() == kAdif) sorted.push_back("eksport.adx");
  // The comparison depends on order, and eksport.adx was appended last: with eksport.txt as the
  // export it moves from the end to second place.
  std::sort(sorted.begin(), sorted.end());
  if (names != sorted) {
    found.Add("the folder holds " + Joined(names));
  }
  for (const std::string& problem : found.List()) {
    problems.Add("the clean run after: " + problem);
  }
}

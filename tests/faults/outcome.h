#ifndef PELKONV_TESTS_FAULTS_OUTCOME_H_
#define PELKONV_TESTS_FAULTS_OUTCOME_H_

#include <string>
#include <vector>

#include "tests/faults/child.h"
#include "tests/faults/conversion.h"

// The problems found with what a conversion did; none is a pass. Sweeps
// gather them over many runs and report them together.
class TProblems {
 public:
  void Add(std::string problem) { list_.push_back(std::move(problem)); }
  bool Empty() const { return list_.empty(); }
  const std::vector<std::string>& List() const { return list_; }
  // The problems, one a line.
  std::string Text() const;

 private:
  std::vector<std::string> list_;
};

// The message pelkonv-cli reports a failure with that error number with,
// with its line end.
std::string ErrorMessage(int error);

// A successful run: exit 0, the summary alone on standard output, the
// export's warnings (those of a clean run) on standard error, the new
// outputs in place, the export as it was.
void CheckSucceeded(const TConversionFolder& folder, const TChildResult& run,
                    TProblems& problems);
// A failed run: exit 1, nothing on standard output, one of messages last
// on standard error (after warnings about records read before), the
// earlier outputs byte for byte, the export as it was.
void CheckFailed(const TConversionFolder& folder, const TChildResult& run,
                 const std::vector<std::string>& messages, TProblems& problems);
// Either of the two, as the run ended.
void CheckSucceededOrFailed(const TConversionFolder& folder,
                            const TChildResult& run,
                            const std::vector<std::string>& messages,
                            TProblems& problems);
// The outputs are one set: both earlier or both new; the export is as it
// was.
void CheckConsistent(const TConversionFolder& folder, TProblems& problems);
// No ".pelkonv-" file is left; where a removal failed (removalFailed), the
// files of one run may be left with that run's journal among them.
void CheckLeftovers(const TConversionFolder& folder, bool removalFailed,
                    TProblems& problems);
// A run without faults after whatever came before (under plan, when the
// folder stands in for another file system): it succeeds and leaves the
// export and the two outputs alone in the folder.
void CheckCleanRun(const TConversionFolder& folder, TProblems& problems,
                   const std::string& plan = "");

#endif  // PELKONV_TESTS_FAULTS_OUTCOME_H_

#ifndef PELKONV_CONVERSION_RUN_PROBLEM_STORE_H_
#define PELKONV_CONVERSION_RUN_PROBLEM_STORE_H_

#include <cstdint>

#include "conversion/qso/problem.h"
#include "pelkonv/problem_list.h"
#include "pelkonv/user_interface.h"

namespace pelkonv {

// Every problem of a run, kept as the run finds them for the user to look
// through: spooled to a temporary file on the desktop (TProblemSpool), in
// memory in the browser. The list is optional, the run is not: when making
// or adding to a store fails with a std::runtime_error, whose what() says
// in Polish what failed and why (a phrase, to follow "Listy wszystkich
// problemów nie można pokazać: "), the run goes on without it.
class TProblemStore : public TProblemList {
 public:
  // Adds the problem of the record line that starts at byte lineOffset of
  // the export. Throws on failure.
  virtual void Add(const TProblem& problem, std::int64_t lineOffset) = 0;
  // Ends the adding; report (whose counts are those of the problems added)
  // gives the end of the saved list. Throws on failure.
  virtual void Finish(const TProblemReport& report) = 0;
};

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_RUN_PROBLEM_STORE_H_

#ifndef PELKONV_CONVERSION_CHECKS_PROBLEM_COLUMNS_H_
#define PELKONV_CONVERSION_CHECKS_PROBLEM_COLUMNS_H_

// Which columns of its record line a problem is about, for the user to see
// them marked.

#include <string_view>
#include <vector>

#include "conversion/export/record_columns.h"
#include "conversion/qso/problem.h"
#include "pelkonv/problem_list.h"

namespace pelkonv {

// The columns of a problem of kind, from left to right: own when the
// problem names columns of its own (TProblem::Columns), else those of its
// kind; none for a problem about the whole line.
std::vector<TColumnSpan> ProblemColumns(TProblemKind kind, TColumns own);

// The columns whose bytes the standard target writes into the ADIF field
// named field; {0, 0} for a field made of none.
TColumns ColumnsOfField(std::string_view field);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_CHECKS_PROBLEM_COLUMNS_H_

#include "conversion/checks/problem_columns.h"

#include <array>
#include <iterator>

namespace pelkonv {

namespace {

// The date as the user sees it: its three parts and the marks between them.
constexpr TColumns kDate{kDatePart1.First, kDatePart3.Last};
constexpr TColumns kMode{kModeLetter, kModeLetter};
constexpr TColumns kQslSent{kQslSentLetter, kQslSentLetter};

// By TProblemKind: the columns its problems are about, unused ones {0, 0}.
// A duplicate is about what makes two QSOs the same.
constexpr std::array<TColumns, 5> kKindColumns[] = {
    {},                                             // pkZeroBytes
    {kDate},                                        // pkDate
    {kDate},                                        // pkFutureDate
    {kTimeOn},                                      // pkTime
    {kFrequency},                                   // pkFrequency
    {kFrequency},                                   // pkFrequencyBand
    {kFrequency},                                   // pkNoFrequency
    {kMode},                                        // pkMode
    {kMode},                                        // pkNoMode
    {kQslSent},                                     // pkQslSent
    {kCall},                                        // pkNoCall
    {kCall},                                        // pkCall
    {kLocator},                                     // pkLocator
    {kName},                                        // pkName
    {kQth},                                         // pkQth
    {},                                             // pkNotAscii: its own
    {kDate, kTimeOn, kFrequency, kCall, kMode},     // pkDuplicate
};
static_assert(std::size(kKindColumns) == kProblemKinds);

// The standard target's fields whose bytes come from the export's columns
// as they stand; the comment's only export bytes are the manager's.
struct TFieldColumns {
  std::string_view Field;
  TColumns Columns;
};
constexpr TFieldColumns kFieldColumns[] = {
    {"CALL", kCall},          {"RST_SENT", kRstSent},
    {"RST_RCVD", kRstRcvd},   {"NAME", kName},
    {"QTH", kQth},            {"GRIDSQUARE", kLocator},
    {"QSL_VIA", kManager},    {"COMMENT", kManager},
};

TColumnSpan Span(TColumns columns) {
  return {static_cast<int>(columns.First), static_cast<int>(columns.Last)};
}

}  // namespace

std::vector<TColumnSpan> ProblemColumns(TProblemKind kind, TColumns own) {
  if (own.First != 0) return {Span(own)};
  std::vector<TColumnSpan> spans;
  for (const TColumns& columns : kKindColumns[kind]) {
    if (columns.First != 0) spans.push_back(Span(columns));
  }
  return spans;
}

TColumns ColumnsOfField(std::string_view field) {
  for (const TFieldColumns& row : kFieldColumns) {
    if (row.Field == field) return row.Columns;
  }
  return {0, 0};
}

}  // namespace pelkonv

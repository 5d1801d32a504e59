#ifndef PELKONV_CONVERSION_QSO_DERIVED_TEXTS_H_
#define PELKONV_CONVERSION_QSO_DERIVED_TEXTS_H_

// Texts made of a QSO's values that both targets write. Each is written at
// out, which has room for the bytes given, and gives the end of what it
// wrote, so that a target takes it with one copy.

#include <cstddef>

#include "conversion/qso/qso.h"

namespace pelkonv {

// The comment: the label of the QSO's own mode letter, then for a QSO via a
// manager "QSL via " and the manager's 13 columns, then the suffix of its
// own QSL-sent letter; trailing spaces removed. The manager's filling
// spaces stay inside when a suffix follows them.
inline constexpr std::size_t kCommentRoom = 96;
char* WriteComment(const TQso& qso, char* out);

// The QSL-manager list's line of a QSO via a manager, without its line end:
// the call sign, the date as DD/MM/YYYY and the manager's 13 columns,
// separated by commas.
inline constexpr std::size_t kManagerLineRoom = 64;
char* WriteManagerLine(const TQso& qso, char* out);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_QSO_DERIVED_TEXTS_H_

#ifndef PELKONV_CONVERSION_QSO_DERIVED_TEXTS_H_
#define PELKONV_CONVERSION_QSO_DERIVED_TEXTS_H_

// Texts made of a QSO's values that both targets write. Each goes into a
// string whose room is reused from QSO to QSO.

#include <string>

#include "conversion/qso/qso.h"

namespace pelkonv {

// The comment: the label of the QSO's own mode letter, then for a QSO via a
// manager "QSL via " and the manager's 13 columns, then the suffix of its
// own QSL-sent letter; trailing spaces removed. The manager's filling
// spaces stay inside when a suffix follows them.
void MakeComment(const TQso& qso, std::string& comment);

// The QSL-manager list's line of a QSO via a manager, without its line end:
// the call sign, the date as DD/MM/YYYY and the manager's 13 columns,
// separated by commas.
void MakeManagerLine(const TQso& qso, std::string& line);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_QSO_DERIVED_TEXTS_H_

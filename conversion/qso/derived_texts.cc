#include "conversion/qso/derived_texts.h"

#include "conversion/text/byte_text.h"

namespace pelkonv {

void MakeComment(const TQso& qso, std::string& comment) {
  comment.clear();
  if (qso.OwnMode != nullptr) comment += qso.OwnMode->CommentLabel;
  if (qso.ViaManager) {
    comment += "QSL via ";
    comment += qso.ManagerColumns;
  }
  if (qso.OwnQslSent != nullptr && qso.OwnQslSent->SetsDate) {
    comment += qso.OwnQslSent->CommentSuffix;
  }
  comment.resize(TrimTrailingSpaces(comment).size());
}

void MakeManagerLine(const TQso& qso, std::string& line) {
  line.assign(qso.CallText);
  line += ',';
  line += qso.Day;
  line += '/';
  line += qso.Month;
  line += '/';
  line += qso.Year;
  line += ',';
  line += qso.ManagerColumns;
}

}  // namespace pelkonv

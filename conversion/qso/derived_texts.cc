#include "conversion/qso/derived_texts.h"

#include "conversion/text/byte_text.h"

namespace pelkonv {

char* WriteComment(const TQso& qso, char* out) {
  char* const begin = out;
  if (qso.OwnMode != nullptr) out = CopyText(out, qso.OwnMode->CommentLabel);
  if (qso.ViaManager) {
    out = CopyText(out, "QSL via ");
    out = CopyText(out, qso.ManagerColumns);
  }
  if (qso.OwnQslSent != nullptr && qso.OwnQslSent->SetsDate) {
    out = CopyText(out, qso.OwnQslSent->CommentSuffix);
  }
  const std::string_view text(begin, static_cast<std::size_t>(out - begin));
  return begin + TrimTrailingSpaces(text).size();
}

char* WriteManagerLine(const TQso& qso, char* out) {
  out = CopyText(out, qso.CallText);
  *out++ = ',';
  out = CopyText(out, qso.Day);
  *out++ = '/';
  out = CopyText(out, qso.Month);
  *out++ = '/';
  out = CopyText(out, qso.Year);
  *out++ = ',';
  return CopyText(out, qso.ManagerColumns);
}

}  // namespace pelkonv

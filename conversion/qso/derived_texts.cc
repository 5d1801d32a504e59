/*
 * Assembles the comment and the manager line piece by piece in the caller's buffer, each step
 * moving out past what it wrote. The tables are built at compile time with an empty entry 0, so a
 * missing letter needs no branch of its own.
 */
#include "conversion/qso/derived_texts.h"

#include <array>
#include <cstring>

#include "conversion/text/byte_text.h"
#include "conversion/text/text_piece.h"

namespace pelkonv {

namespace {

// The pieces of a comment, by row from 1 (0 for none): which piece comes,
// and how long it is, changes at random from QSO to QSO.
constexpr auto kLabels = [] {
  std::array<TPiece, std::size(kModeRows) + 1> pieces{};
  for (std::size_t i = 0; i < std::size(kModeRows); ++i) {
    pieces[i + 1] = Piece(kModeRows[i].CommentLabel);
  }
  return pieces;
}();
constexpr auto kSuffixes = [] {
  std::array<TPiece, std::size(kQslSentRows) + 1> pieces{};
  for (std::size_t i = 0; i < std::size(kQslSentRows); ++i) {
    // Rows without a date keep an empty piece.
    if (kQslSentRows[i].SetsDate) {
      pieces[i + 1] = Piece(kQslSentRows[i].CommentSuffix);
    }
  }
  return pieces;
}();

}  // namespace

char* WriteComment(const TQso& qso, char* out) {
  char* const begin = out;
  out = PutPiece(out, kLabels[ModeNumber(qso.OwnMode)]);
  if (qso.ViaManager) {
    out = CopyText(out, "QSL via ");
    out = CopyText(out, qso.ManagerColumns);
  }
  // The row's index plus 1: letter 'D' is at index 6, so its suffix is at 7.
  const std::size_t sent =
      qso.OwnQslSent == nullptr
          ? 0
          : static_cast<std::size_t>(qso.OwnQslSent - kQslSentRows) + 1;
  out = PutPiece(out, kSuffixes[sent]);
  const std::string_view text(begin, static_cast<std::size_t>(out - begin));
  // With mode 'F' and nothing after it, "FM " ends as "FM", so begin + 2 is returned.
  return begin + TrimTrailingSpaces(text).size();
}

char* WriteManagerLine(const TQso& qso, char* out) {
  // CallText keeps any leading spaces of the column.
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

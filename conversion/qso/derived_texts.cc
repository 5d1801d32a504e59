#include "conversion/qso/derived_texts.h"

#include <array>
#include <cstring>

#include "conversion/text/byte_text.h"

namespace pelkonv {

namespace {

// The pieces of a comment in rooms of one size, so that each is copied
// whole and the end moved by its length: which piece comes, and how long it
// is, changes at random from QSO to QSO.
struct TPiece {
  char Bytes[24] = {};
  std::size_t Size = 0;
};
constexpr TPiece Piece(std::string_view text) {
  TPiece piece;
  for (std::size_t i = 0; i < text.size(); ++i) piece.Bytes[i] = text[i];
  piece.Size = text.size();
  return piece;
}
// By row, from 1; 0 for none.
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
    if (kQslSentRows[i].SetsDate) {
      pieces[i + 1] = Piece(kQslSentRows[i].CommentSuffix);
    }
  }
  return pieces;
}();

char* PutPiece(char* out, const TPiece& piece) {
  std::memcpy(out, piece.Bytes, sizeof piece.Bytes);
  return out + piece.Size;
}

}  // namespace

char* WriteComment(const TQso& qso, char* out) {
  char* const begin = out;
  out = PutPiece(out, kLabels[ModeNumber(qso.OwnMode)]);
  if (qso.ViaManager) {
    out = CopyText(out, "QSL via ");
    out = CopyText(out, qso.ManagerColumns);
  }
  const std::size_t sent =
      qso.OwnQslSent == nullptr
          ? 0
          : static_cast<std::size_t>(qso.OwnQslSent - kQslSentRows) + 1;
  out = PutPiece(out, kSuffixes[sent]);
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

#ifndef PELKONV_CONVERSION_QSO_LETTERS_H_
#define PELKONV_CONVERSION_QSO_LETTERS_H_

// The one-letter columns of the export, the mode and the QSL-sent state,
// with what each letter means and what each target writes for it. Letters
// are compared case-sensitively: a lower-case letter is none of them.

#include <cstddef>
#include <string_view>

namespace pelkonv {

struct TModeRow {
  char Letter;
  std::string_view Dx4winMode;    // the DX4WIN file's MODE
  std::string_view CommentLabel;  // put in front of the comment, or empty
  std::string_view AdifMode;      // ADIF 3.1.4's MODE and SUBMODE (or empty)
  std::string_view AdifSubmode;
};

struct TQslSentRow {
  char Letter;
  std::string_view Sent;           // QSL_SENT: "Y" or "N"
  bool SetsDate;                   // QSLSDATE is the QSO's date
  std::string_view CommentSuffix;  // added to the comment (Windows-1250)
};

// The row of the letter in column (one byte, or empty beyond the line's
// end), or nullptr for a letter of no row.
const TModeRow* ModeOfLetter(std::string_view column);
const TQslSentRow* QslSentOfLetter(std::string_view column);

// A row's place in its table, from 1; 0 for none.
std::size_t ModeNumber(const TModeRow* row);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_QSO_LETTERS_H_

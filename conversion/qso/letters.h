#ifndef PELKONV_CONVERSION_QSO_LETTERS_H_
#define PELKONV_CONVERSION_QSO_LETTERS_H_

// The one-letter columns of the export, the mode and the QSL-sent state,
// with what each letter means and what each target writes for it. Letters
// are compared case-sensitively: a lower-case letter is none of them.

#include <array>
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

// The DX4WIN file writes the modes it knows and puts the others' names in
// the comment; ADIF 3.1.4 knows them all: PACTOR is PAC, AMTOR is TOR's
// submode AMTORFEC, PSK31 is PSK's submode PSK31, FAX and SSTV are modes of
// their own.
inline constexpr TModeRow kModeRows[] = {
    {'S', "SSB", "", "SSB", ""},
    {'C', "CW", "", "CW", ""},
    {'R', "RTTY", "", "RTTY", ""},
    {'F', "FM", "FM ", "FM", ""},
    {'O', "TOR", "PACTOR ", "PAC", ""},
    {'P', "PKT", "PACKET ", "PKT", ""},
    {'K', "PSK", "PSK31 ", "PSK", "PSK31"},
    {'M', "AM", "AM ", "AM", ""},
    {'A', "FSK", "AMTOR ", "TOR", "AMTORFEC"},
    {'X', "SSB", "FAX ", "FAX", ""},
    {'T', "SSB", "SSTV ", "SSTV", ""},
};

inline constexpr TQslSentRow kQslSentRows[] = {
    {' ', "N", false, ""},
    {'P', "N", false, ""},
    {'N', "N", false, ""},
    {'I', "N", false, ""},
    {'Y', "Y", true, ""},
    {'B', "Y", true, ""},
    {'D', "Y", true, " QSL wys\xB3. direct"},
    {'X', "Y", true, "   PIRAT!!!"},
};

// For each byte, the row of a table it selects, or -1, so that a letter is
// looked up at once.
template <typename Row, std::size_t N>
constexpr std::array<signed char, 256> LetterIndex(const Row (&table)[N]) {
  std::array<signed char, 256> index{};
  index.fill(-1);
  for (std::size_t i = N; i-- > 0;) {
    index[static_cast<unsigned char>(table[i].Letter)] =
        static_cast<signed char>(i);
  }
  return index;
}
inline constexpr std::array<signed char, 256> kModeOfByte =
    LetterIndex(kModeRows);
inline constexpr std::array<signed char, 256> kQslSentOfByte =
    LetterIndex(kQslSentRows);

// The row of the letter in column (one byte, or empty beyond the line's
// end), or nullptr for a letter of no row.
inline const TModeRow* ModeOfLetter(std::string_view column) {
  if (column.empty()) return nullptr;
  const int row = kModeOfByte[static_cast<unsigned char>(column.front())];
  return row < 0 ? nullptr : &kModeRows[row];
}
inline const TQslSentRow* QslSentOfLetter(std::string_view column) {
  if (column.empty()) return nullptr;
  const int row = kQslSentOfByte[static_cast<unsigned char>(column.front())];
  return row < 0 ? nullptr : &kQslSentRows[row];
}

// A row's place in its table, from 1; 0 for none.
inline std::size_t ModeNumber(const TModeRow* row) {
  return row == nullptr ? 0 : static_cast<std::size_t>(row - kModeRows) + 1;
}

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_QSO_LETTERS_H_

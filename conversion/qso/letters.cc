#include "conversion/qso/letters.h"

#include <array>

namespace pelkonv {

namespace {

// The DX4WIN file writes the modes it knows and puts the others' names in
// the comment; ADIF 3.1.4 knows them all: PACTOR is PAC, AMTOR is TOR's
// submode AMTORFEC, PSK31 is PSK's submode PSK31, FAX and SSTV are modes of
// their own.
constexpr std::array kModes = {
    TModeRow{'S', "SSB", "", "SSB", ""},
    TModeRow{'C', "CW", "", "CW", ""},
    TModeRow{'R', "RTTY", "", "RTTY", ""},
    TModeRow{'F', "FM", "FM ", "FM", ""},
    TModeRow{'O', "TOR", "PACTOR ", "PAC", ""},
    TModeRow{'P', "PKT", "PACKET ", "PKT", ""},
    TModeRow{'K', "PSK", "PSK31 ", "PSK", "PSK31"},
    TModeRow{'M', "AM", "AM ", "AM", ""},
    TModeRow{'A', "FSK", "AMTOR ", "TOR", "AMTORFEC"},
    TModeRow{'X', "SSB", "FAX ", "FAX", ""},
    TModeRow{'T', "SSB", "SSTV ", "SSTV", ""},
};

constexpr std::array kQslSent = {
    TQslSentRow{' ', "N", false, ""},
    TQslSentRow{'P', "N", false, ""},
    TQslSentRow{'N', "N", false, ""},
    TQslSentRow{'I', "N", false, ""},
    TQslSentRow{'Y', "Y", true, ""},
    TQslSentRow{'B', "Y", true, ""},
    TQslSentRow{'D', "Y", true, " QSL wys\xB3. direct"},
    TQslSentRow{'X', "Y", true, "   PIRAT!!!"},
};

// Which row of a table each byte selects (-1: none), so that a letter is
// looked up at once.
template <typename Row, std::size_t N>
constexpr std::array<signed char, 256> LetterIndex(
    const std::array<Row, N>& table) {
  std::array<signed char, 256> index{};
  index.fill(-1);
  for (std::size_t i = N; i-- > 0;) {
    index[static_cast<unsigned char>(table[i].Letter)] =
        static_cast<signed char>(i);
  }
  return index;
}
constexpr auto kModeIndex = LetterIndex(kModes);
constexpr auto kQslSentIndex = LetterIndex(kQslSent);

template <typename Row, std::size_t N>
const Row* FindLetter(const std::array<Row, N>& table,
                      const std::array<signed char, 256>& index,
                      std::string_view column) {
  if (column.empty()) return nullptr;
  const int row = index[static_cast<unsigned char>(column.front())];
  return row < 0 ? nullptr : &table[static_cast<std::size_t>(row)];
}

}  // namespace

const TModeRow* ModeOfLetter(std::string_view column) {
  return FindLetter(kModes, kModeIndex, column);
}

const TQslSentRow* QslSentOfLetter(std::string_view column) {
  return FindLetter(kQslSent, kQslSentIndex, column);
}

std::size_t ModeNumber(const TModeRow* row) {
  return row == nullptr ? 0 : static_cast<std::size_t>(row - kModes.data()) + 1;
}

}  // namespace pelkonv

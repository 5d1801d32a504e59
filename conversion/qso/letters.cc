#include "conversion/qso/letters.h"

#include <array>

namespace pelkonv {

// The DX4WIN file writes the modes it knows and puts the others' names in
// the comment; ADIF 3.1.4 knows them all: PACTOR is PAC, AMTOR is TOR's
// submode AMTORFEC, PSK31 is PSK's submode PSK31, FAX and SSTV are modes of
// their own.
constexpr TModeRow kModeRows[11] = {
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

constexpr TQslSentRow kQslSentRows[8] = {
    {' ', "N", false, ""},
    {'P', "N", false, ""},
    {'N', "N", false, ""},
    {'I', "N", false, ""},
    {'Y', "Y", true, ""},
    {'B', "Y", true, ""},
    {'D', "Y", true, " QSL wys\xB3. direct"},
    {'X', "Y", true, "   PIRAT!!!"},
};

namespace {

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

}  // namespace

constexpr std::array<signed char, 256> kModeOfByte = LetterIndex(kModeRows);
constexpr std::array<signed char, 256> kQslSentOfByte =
    LetterIndex(kQslSentRows);

}  // namespace pelkonv

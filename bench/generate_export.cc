// Writes a realistic log export for benchmarks:
//   generate_export RECORDS FILE            RECORDS record lines
//   generate_export --endless BYTES FILE    one record line of BYTES bytes
//                                           that never ends
//   generate_export --clean RECORDS FILE    RECORDS record lines in which
//                                           the checks find no problem
// Records fill every column the way a real log does: dates from 1951 to
// 2025, bands from 160 m to 23 cm, a share of unknown frequencies, modes,
// reports, names, QTHs, a share of QSL managers and of short lines. A clean
// export leaves out the slips the checks report: the frequencies outside
// every band, the names behind a space and the short lines. The same
// arguments always give the same file.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

namespace {

class TRandom {
 public:
  std::uint32_t Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<std::uint32_t>(state_);
  }
  // One of the texts, picked at random.
  template <std::size_t N>
  std::string_view Pick(const std::string_view (&texts)[N]) {
    return texts[Next() % N];
  }
  // True in percent cases out of 100.
  bool Chance(unsigned percent) { return Next() % 100 < percent; }

 private:
  std::uint64_t state_ = 0x9E3779B97F4A7C15ULL;
};

constexpr std::string_view kFrequencies[] = {
    "1.832",   "3.510",   "3.795",  "7.012",   "7.065",   "10.115",
    "14.025",  "14.195",  "14.270", "18.075",  "21.074",  "21.295",
    "24.915",  "28.420",  "50.110", "144.300", "145.500", "432.200",
    "1296.200", "11.000", "",       "5.357",
};
// The frequencies before these three, the last ones, lie in a band.
constexpr unsigned kInBand = std::size(kFrequencies) - 3;
constexpr std::string_view kCallPrefixes[] = {"SP", "DL", "OK", "G", "JA",
                                              "W",  "UA", "I",  "F", "PY"};
constexpr std::string_view kModes[] = {"S", "S", "S", "C", "C", "C", "R",
                                       "F", "K", "M", "P", "O", "A", "X",
                                       "T", " "};
constexpr std::string_view kReports[] = {"59", "57", "55", "599", "579",
                                         "589", "44"};
constexpr std::string_view kNames[] = {"Jan",   "Marek", "Hans",    "Pavel",
                                       "John",  "Taro",  "Zbigniew", "Karl",
                                       "Giovanni", " Jose", ""};
constexpr std::string_view kQths[] = {"Warszawa", "Berlin",  "Praha",
                                      "London",   "Tokyo",   "Bielsko-Biala",
                                      "Sao Paulo", "Wien",   ""};
constexpr std::string_view kLocators[] = {"KO02MD", "JO62QM", "JO70FC",
                                          "IO91WM", "PM95VQ", "JN88EF", ""};
constexpr std::string_view kQslSent[] = {"Y", "N", "B", "D", "P", "I", " ",
                                         "X"};

void Put(std::string& line, std::size_t column, std::string_view text,
         std::size_t width, bool right = false) {
  text = text.substr(0, width);
  line.replace(column - 1 + (right ? width - text.size() : 0), text.size(),
               text);
}

std::string Number(unsigned value, int digits) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*u", digits, value);
  return text;
}

std::string Record(TRandom& random, bool clean = false) {
  std::string line(84, ' ');
  // Years of a real log: 1951 to 2025, none in the future.
  Put(line, 1,
      Number(1 + random.Next() % 28, 2) + "-" +
          Number(1 + random.Next() % 12, 2) + "-" +
          Number((51 + random.Next() % 75) % 100, 2),
      8);
  std::string time = Number(random.Next() % 24, 2) + Number(random.Next() % 60, 2);
  if (time[0] == '0') time[0] = ' ';
  Put(line, 10, time, 4);
  Put(line, 17,
      clean ? kFrequencies[random.Next() % kInBand] : random.Pick(kFrequencies),
      8, true);
  Put(line, 26,
      std::string(random.Pick(kCallPrefixes)) +
          std::to_string(random.Next() % 10) +
          static_cast<char>('A' + random.Next() % 26) +
          static_cast<char>('A' + random.Next() % 26) +
          static_cast<char>('A' + random.Next() % 26),
      11);
  Put(line, 38, random.Pick(kModes), 1);
  Put(line, 40, random.Pick(kReports), 3);
  Put(line, 44, random.Pick(kReports), 3);
  std::string_view name = random.Pick(kNames);
  while (clean && name.starts_with(' ')) name = random.Pick(kNames);
  Put(line, 48, name, 10);
  if (random.Chance(12)) {
    Put(line, 59, "V." + std::string(random.Pick(kCallPrefixes)) + "1QSL", 15);
  } else {
    Put(line, 59, random.Pick(kQths), 15);
  }
  Put(line, 75, random.Pick(kLocators), 6);
  Put(line, 82, random.Chance(40) ? "+" : " ", 1);
  Put(line, 84, random.Pick(kQslSent), 1);
  if (random.Chance(3) && !clean) line.resize(random.Next() % 84);  // a short line
  return line;
}

constexpr char kHeader[] =
    "Vardun\r\nSP9PKZ     zawody\r\n\r\n"
    "DATA     CZAS   CZESTOTL ZNAK        M RS  RS  IMIE       QTH\r\n"
    "-----------------------------------------------------------------\r\n"
    "\r\n";

int Usage() {
  std::fputs("usage: generate_export RECORDS FILE\n"
             "       generate_export --endless BYTES FILE\n"
             "       generate_export --clean RECORDS FILE\n",
             stderr);
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool endless = argc == 4 && std::strcmp(argv[1], "--endless") == 0;
  const bool clean = argc == 4 && std::strcmp(argv[1], "--clean") == 0;
  if (argc != 3 && !endless && !clean) return Usage();
  const int first = argc - 2;  // the count's argument; the file's follows
  const unsigned long long count = std::strtoull(argv[first], nullptr, 10);
  std::FILE* file = std::fopen(argv[first + 1], "wb");
  if (file == nullptr) {
    std::perror(argv[first + 1]);
    return 1;
  }
  std::fputs(kHeader, file);
  TRandom random;
  if (endless) {
    std::string line = Record(random);
    line.resize(84, ' ');
    const std::string filler(1 << 20, 'x');
    std::fwrite(line.data(), 1, line.size(), file);
    for (unsigned long long written = line.size(); written < count;) {
      const std::size_t n = static_cast<std::size_t>(
          std::min<unsigned long long>(filler.size(), count - written));
      std::fwrite(filler.data(), 1, n, file);
      written += n;
    }
  } else {
    for (unsigned long long i = 0; i < count; ++i) {
      const std::string line = Record(random, clean) + "\r\n";
      std::fwrite(line.data(), 1, line.size(), file);
    }
  }
  if (std::fclose(file) != 0) {
    std::perror("write");
    return 1;
  }
  return 0;
}

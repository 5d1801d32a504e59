/*
 * Reads the whole file before appending to it, so only the records first there are repeated.
 */
#include "tests/ui/large_export.h"

#include <fstream>
#include <iterator>
#include <string>

void MakeLarge(const std::filesystem::path& path, int copies) {
  std::ifstream in(path, std::ios::binary);
  const std::string fixture{std::istreambuf_iterator<char>(in),
                            std::istreambuf_iterator<char>()};
  std::size_t recordsStart = 0;
  for (int line = 0; line < 6; ++line) {
    recordsStart = fixture.find("\r\n", recordsStart) + 2;
  }
  const std::string records = fixture.substr(recordsStart);
  std::ofstream out(path, std::ios::binary | std::ios::app);
  // Counts from 1, as the file already holds one copy: 3 copies append twice.
  for (int i = 1; i < copies; ++i) out << records;
}

/*
 * Turns captions into plain text by dropping the marks of their Alt letters.
 */
#include "ui/vcl/alt_letters.h"

std::string WithoutAltMark(const std::string& caption) {
  std::string plain;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // The character after a mark is copied unexamined, so "&&" gives "&"; a mark that ends the
    // caption stays.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    plain += caption[i];
  }
  return plain;
}

std::string ButtonRow(const std::vector<std::string>& captions) {
  std::string row;
  for (const std::string& caption : captions) {
    if (!row.empty()) row += "   ";
    row += WithoutAltMark(caption);
  }
  return row;
}

/*
 * Builds the text that a copy of problems puts on the clipboard, words the offer made for too
 * large a selection, and trims the heap, which helps once the copied text has been destroyed.
 */
#include "ui/problems_copy.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "pelkonv/user_interface.h"

std::string CopiedLines(const pelkonv::TProblemList& list,
                        const std::vector<std::int64_t>& rows,
                        const std::function<void(std::size_t)>& progress) {
  std::string lines;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Here i rows are done, so 2500 rows report 1000 and 2000 in the loop and 2500 after it; 2000
    // rows report 2000 once, and no rows report 0.
    if (i % kCopyPiece == 0 && i > 0) progress(i);
    lines += list.CliLine(rows[i]);
    lines += '\n';
  }
  progress(rows.size());
  return lines;
}

std::string TooManyToCopyText(std::int64_t rows) {
  return "Zaznaczono " + pelkonv::ProblemCount(rows) +
         ", a do schowka można skopiować najwyżej " +
         pelkonv::GroupedNumber(static_cast<std::int64_t>(kClipboardRows)) +
         ". Zapisać całą listę do pliku?";
}

void GiveBackMemory() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

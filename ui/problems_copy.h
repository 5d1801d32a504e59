#ifndef PELKONV_UI_PROBLEMS_COPY_H_
#define PELKONV_UI_PROBLEMS_COPY_H_

// What "Kopiuj" (Ctrl+C) in the problems window puts on the clipboard: the
// selected problems as the lines pelkonv-cli writes for them. The text is
// built a piece at a time, so that a progress window can follow a long
// copy, and its memory is given back to the system once the clipboard has
// it. More rows than the clipboard takes are not copied: the window offers
// the whole list as a file instead.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "pelkonv/problem_list.h"

// The most rows copied to the clipboard (about 5 MB of text; what the
// clipboard holds stays in the program's memory while it owns it).
inline constexpr std::size_t kClipboardRows = 50000;
// Copies of more rows show the progress window.
inline constexpr std::size_t kCopyProgressRows = 5000;
// The progress is told after every this many rows.
inline constexpr std::size_t kCopyPiece = 1000;

// The lines of the list's rows, in their order, each ending in "\n";
// progress(rows done) after every kCopyPiece rows.
std::string CopiedLines(const pelkonv::TProblemList& list,
                        const std::vector<std::int64_t>& rows,
                        const std::function<void(std::size_t)>& progress);

// The caption and text of the box that offers the list as a file for a
// selection of rows rows, too many for the clipboard; its buttons.
inline constexpr char kTooManyCaption[] = "Kopiowanie";
std::string TooManyToCopyText(std::int64_t rows);
inline constexpr char kSaveListCaption[] = "&Zapisz listę…";
inline constexpr char kNoCopyCaption[] = "&Anuluj";

// Gives the memory freed since back to the system, where the C library
// keeps it otherwise.
void GiveBackMemory();

#endif  // PELKONV_UI_PROBLEMS_COPY_H_

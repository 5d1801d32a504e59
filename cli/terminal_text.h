#ifndef PELKONV_CLI_TERMINAL_TEXT_H_
#define PELKONV_CLI_TERMINAL_TEXT_H_

#include <string>
#include <string_view>

// File names and other texts that may hold any byte, made safe to show on
// a terminal: no byte of them may move the cursor, set the title or the
// colours, or end the line.

// A file name as ls shows it on a terminal (its shell-escape quoting): as
// it stands when it is plain printable text that the shell leaves alone;
// else in quotes, with each byte that is no printable character written
// as $'\ooo' (or $'\n', $'\t', ...) between quoted runs: 'a'$'\n''b'.
// Read by a shell, the result is the name again.
std::string QuotedName(std::string_view name);

// A text with each byte that is no printable character written as \ooo.
std::string EscapedText(std::string_view text);

#endif  // PELKONV_CLI_TERMINAL_TEXT_H_

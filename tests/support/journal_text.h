#ifndef PELKONV_TESTS_SUPPORT_JOURNAL_TEXT_H_
#define PELKONV_TESTS_SUPPORT_JOURNAL_TEXT_H_

#include <filesystem>
#include <string>
#include <vector>

// A run's journal as this program writes it: the title, the line naming
// the journal's own file ("file #", the # to be the file's number) and a
// "LENGTH NAME" line for each name; "replacing" last when asked for.
std::string JournalText(const std::vector<std::string>& names,
                        bool replacing = true);

// Writes text to a new journal at path with the "#" of its first "file #"
// line replaced by the file's number, as the run that made it would have
// written it; gives the text written.
std::string WriteOwnJournal(const std::filesystem::path& path,
                            const std::string& text);

#endif  // PELKONV_TESTS_SUPPORT_JOURNAL_TEXT_H_

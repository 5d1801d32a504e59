#ifndef PELKONV_TESTS_SUPPORT_JOURNAL_TEXT_H_
#define PELKONV_TESTS_SUPPORT_JOURNAL_TEXT_H_

#include <sys/types.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

// A run's journal as this program writes it: the title, the line of its
// keys (none) and a "LENGTH NAME" line for each name; "replacing" last
// when asked for.
std::string JournalText(const std::vector<std::string>& names,
                        bool replacing = true);

// The folder that the tests' runs as user take for $XDG_STATE_HOME: one
// of this test process's own, on /tmp (whatever TMPDIR says: it must keep
// permissions), made on first use and removed when the process ends.
std::filesystem::path TestStateHome(uid_t user = ::geteuid());
// Points this process's $XDG_STATE_HOME at TestStateHome(), for the runs
// it makes itself.
void UseTestStateHome();

// The record that proves the journal at path, whose text is text, the
// user's run's (the part before its markers), in user's TestStateHome as
// the run makes it; RemoveRecord removes it.
void WriteRecord(const std::filesystem::path& journal, const std::string& text,
                 uid_t user = ::geteuid());
void RemoveRecord(const std::filesystem::path& journal,
                  uid_t user = ::geteuid());

// Writes text to a new journal at path and its record, as the run of the
// process's user that made it would have; gives the text written.
std::string WriteOwnJournal(const std::filesystem::path& path,
                            const std::string& text);

#endif  // PELKONV_TESTS_SUPPORT_JOURNAL_TEXT_H_

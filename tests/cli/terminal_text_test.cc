/*
 * Checks how names and messages are made fit to show on a terminal. Quoted names are compared with
 * the expected text and then handed to a real bash, whose printf must give back the original
 * bytes; escaped messages are only compared.
 */
#include "cli/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/cli/process.h"

namespace {

struct TQuotingCase {
  std::string Name;
  std::string Shown;
};

// As ls shows names on a terminal; and a shell reads each back as the name.
TEST(QuotedName, QuotesWhatTheShellOrATerminalWouldReadOtherwise) {
  // Quotes depend on position: ~ and # matter to the shell at the start of a word, so log~1#.txt
  // stays bare. Unprintable bytes go into $'...' pieces, as 0xC2 0x9B becomes \302\233. The
  // literal is split before 31m because a hex escape would swallow the digits.
  const TQuotingCase cases[] = {
      {"eksport.txt", "eksport.txt"},
      {"dziennik_łączności-2024.txt", "dziennik_łączności-2024.txt"},
      {"dziennik łączności.txt", "'dziennik łączności.txt'"},
      {"~log#1.txt", "'~log#1.txt'"},
      {"log~1#.txt", "log~1#.txt"},
      {"it's.txt", "'it'\\''s.txt'"},
      {"a$(rm -rf).txt", "'a$(rm -rf).txt'"},
      {"a\nb.txt", "'a'$'\\n''b.txt'"},
      {"\x1b]0;pwned\x07.txt", "$'\\033'']0;pwned'$'\\a''.txt'"},
      {"tab\there", "'tab'$'\\t''here'"},
      {std::string("\xff\xfe.txt"), "$'\\377\\376''.txt'"},
      {"c1\xc2\x9b" "31m.txt", "'c1'$'\\302\\233''31m.txt'"},
      {"rtl\xe2\x80\xae" "txt.exe", "'rtl'$'\\342\\200\\256''txt.exe'"},
      {"", "''"},
  };
  for (const TQuotingCase& c : cases) {
    SCOPED_TRACE(c.Shown);
    const std::string shown = QuotedName(c.Name);
    EXPECT_EQ(shown, c.Shown);
    // A command-line argument ends at its first NUL, so such a name could not be read back.
    if (c.Name.find('\0') != std::string::npos) continue;
    const TProcessResult read = RunProgram(
        "/bin/bash", {"-c", "printf %s " + shown}, {"/", {}, false});
    EXPECT_EQ(read.Out, c.Name);
  }
}

TEST(EscapedText, WritesControlBytesAsOctal) {
  EXPECT_EQ(EscapedText("Cannot open file a\x1b[2Jb\n"),
            "Cannot open file a\\033[2Jb\\n");
  // Letters and quotation marks beyond ASCII pass unchanged.
  EXPECT_EQ(EscapedText("Plik „łąka” nie istnieje"),
            "Plik „łąka” nie istnieje");
}

}  // namespace

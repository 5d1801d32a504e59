// Dropped files' URIs to local paths.

#include "ui/vcl/uri_list.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

// Each row is one drop, checked by itself. Escapes decode to bytes: %C3%B3 gives the two of ó, and
// %2f and %2F both give a slash. The host may be absent, empty or localhost, whatever its
// capitals.
TEST(UriListTest, TakesTheFirstLocalFileDecoded) {
  const struct {
    // Lines may end in CRLF or a bare LF, and the last in neither.
    std::string list;
    // Holds nothing when no line names a local file: file:relative.txt gives none, as its path has
    // no leading slash.
    std::optional<std::string> path;
  } cases[] = {
      {"file:///home/sp9abc/eksport.txt\r\n", "/home/sp9abc/eksport.txt"},
      {"file:///home/sp9abc/eksport.txt", "/home/sp9abc/eksport.txt"},
      {"file:///tmp/m%C3%B3j%20log/100%25.TXT\r\n", "/tmp/mój log/100%.TXT"},
      {"file:///tmp/a%2fb%2Fc", "/tmp/a/b/c"},
      {"FILE://localhost/tmp/x.txt", "/tmp/x.txt"},
      {"file://LocalHost/tmp/x.txt", "/tmp/x.txt"},
      {"file:/tmp/x.txt", "/tmp/x.txt"},
      {"file:///tmp/x.txt?query#fragment", "/tmp/x.txt"},
      // Several lines: comments, other schemes, other hosts and broken
      // escapes are passed over; the first local file counts.
      {"# dropped\r\nhttp://example.org/a.txt\r\nfile://other/b.txt\r\n"
       "file:///tmp/%zz\r\nfile:///tmp/%0\r\nfile:///tmp/%00\r\n"
       "file:///tmp/first.txt\r\nfile:///tmp/second.txt\r\n",
       "/tmp/first.txt"},
      {"file:///a.txt\nfile:///b.txt\n", "/a.txt"},
      {"", std::nullopt},
      {"\r\n\r\n", std::nullopt},
      {"/tmp/x.txt", std::nullopt},
      {"eksport.txt", std::nullopt},
      {"file://", std::nullopt},
      {"file://localhost", std::nullopt},
      {"file:relative.txt", std::nullopt},
      {"https://example.org/eksport.txt", std::nullopt},
  };
  for (const auto& drop : cases) {
    SCOPED_TRACE(drop.list);
    // Compares optionals, so a path where none is due fails too.
    EXPECT_EQ(FirstLocalFile(drop.list), drop.path);
  }
}

}  // namespace

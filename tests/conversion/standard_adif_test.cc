// The standard ADIF target's pieces: the transliteration, its writers and
// the header's timestamp. What it writes of each QSO: qso_cases_test.cc.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "conversion/targets/adif/adi_writer.h"
#include "conversion/targets/adif/adx_writer.h"
#include "conversion/run/creation_time.h"
#include "conversion/targets/adif/standard_header.h"
#include "conversion/targets/adif/standard_record.h"
#include "conversion/text/transliteration.h"
#include "pelkonv/version.h"
#include "tests/support/adx_check.h"

namespace pelkonv {

namespace {

TEST(Transliteration, LettersLoseTheirMarksAndOtherBytesBecomeQuestionMarks) {
  // Some literals are split in two, as in "\xF3" "d", because a hex escape swallows all the hex
  // digits after it: unbroken, \xF3d would be one number too large for a byte.
  const struct {
    const char* Bytes;  // Windows-1250
    const char* Ascii;
    bool Complete;  // every byte has an ASCII form
  } cases[] = {
      {"Gda\xF1sk \xA3\xF3" "d\x9F", "Gdansk Lodz", true},  // ń Ł ó ź
      {"\xA5\xB9\xC6\xE6\xCA\xEA\xD1\xF3\x8C\x9C\x8F\x9F\xAF\xBF",
       "AaCcEeNoSsZzZz", true},
      {"K\xF6ln M\xFCller \xDF", "Koln Muller ss", true},     // ö ü ß
      {"\x84QSL\x94 \x96 \x85", "\"QSL\" - ...", true},       // „ ” – …
      {"\x8B" "a\x9B \xAB" "b\xBB", "\"a\" \"b\"", true},        // ‹ › « »
      {"A\x81" "B", "A?B", false},          // undefined in the code page
      {"\xB0N \xA4", "?N ?", false},        // ° ¤
      {"a\tb\x01" "c\x7F", "a?b?c?", false},  // control bytes
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Ascii);
    const std::string bytes = c.Bytes;
    // One byte can give several characters: ß becomes "ss", so the 13 bytes of the Köln case give
    // 14. The string is therefore sized for the longest form of each byte, then cut at the end
    // that WriteAscii returns.
    std::string ascii(bytes.size() * kMaxAsciiForm, '\0');
    ascii.resize(static_cast<std::size_t>(WriteAscii(ascii.data(), bytes) -
                                          ascii.data()));
    EXPECT_EQ(ascii, c.Ascii);
    EXPECT_EQ(FindByteWithoutAscii(bytes) == std::string::npos, c.Complete);
  }
  // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would not
  // end.
  for (int byte = 0; byte < 256; ++byte) {
    for (const char c : AsciiForm(static_cast<unsigned char>(byte))) {
      EXPECT_TRUE(c >= 0x20 && c <= 0x7E) << byte;
      // An angle bracket may come only from itself, so text such as 0x8B (‹) must not turn into a
      // "<", which opens a tag in ADIF. It gives a double quote instead.
      EXPECT_TRUE((c != '<' && c != '>') || byte == c) << byte;
    }
  }
}

TEST(CreationTime, SourceDateEpochGivesTheTimestamp) {
  // The upper limit is tested on both sides: one second past 253402300799 starts the year 10000,
  // whose five digits do not fit the timestamp's eight-digit date. A sign, an exponent, a leading
  // blank or no digits at all also give no value.
  const struct {
    const char* Epoch;
    std::optional<std::int64_t> Seconds;
  } cases[] = {
      {"0", 0},
      {"1765800000", 1765800000},
      {"253402300799", 253402300799},  // the last second of 9999
      {"253402300800", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"17658e5", std::nullopt},
      {" 1765800000", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Epoch);
    EXPECT_EQ(ParseSourceDateEpoch(c.Epoch), c.Seconds);
  }
  EXPECT_EQ(AdifTimestamp(0), "19700101 000000");
  // 951782400 is the midnight that starts 29 February 2000; the 45296 seconds left over are
  // 12:34:56. The case covers the leap day of a century year.
  EXPECT_EQ(AdifTimestamp(951827696), "20000229 123456");
  EXPECT_EQ(AdifTimestamp(253402300799), "99991231 235959");

  ::setenv("SOURCE_DATE_EPOCH", "1765800000", 1);
  EXPECT_EQ(CreationTime(), 1765800000);
  ::setenv("SOURCE_DATE_EPOCH", "soon", 1);  // ignored: the clock's time
  // The comparison is strict, so a value kept from the call before would fail. It also needs a
  // system clock past 15 December 2025.
  EXPECT_GT(CreationTime(), 1765800000);
  ::unsetenv("SOURCE_DATE_EPOCH");
}

TEST(StandardWriters, HeadersNameTheVersionsAndTheMoment) {
  const std::string version = kPelkonvVersion;
  // The ADI headers share the buffer sized for the ADX one. Each result is copied into a string
  // before the next call overwrites it.
  char buffer[kMaxAdxHeaderBytes];
  // The "<" in the log's name becomes "?", the Polish letters lose their marks and the trailing
  // blanks go.
  EXPECT_EQ(std::string(buffer, WriteAdiHeader(buffer, "SP9<\xA3\xD3" "D   ",
                                               "20251215 120000")),
            "Pelkonv: log Vardun SP9?LOD\r\n"
            "<ADIF_VER:5>3.1.4 <PROGRAMID:7>Pelkonv <PROGRAMVERSION:" +
                std::to_string(version.size()) + ">" + version +
                " <CREATED_TIMESTAMP:15>20251215 120000 \r\n<EOH>\r\n");
  // 0xA0 is the no-break space of Windows-1250, trimmed here at both ends like a blank. The first
  // line is exactly 25 bytes with its line end.
  EXPECT_EQ(std::string(buffer, WriteAdiHeader(buffer, "\xA0SP9\xA0 ",
                                               "20251215 120000"))
                .substr(0, 25),
            "Pelkonv: log Vardun SP9\r\n");
  // XML allows no "--" inside a comment, so both hyphens become question marks.
  EXPECT_EQ(std::string(buffer, WriteAdxHeader(buffer, "SP9--X",
                                               "20251215 120000")),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<ADX>\r\n"
            "<HEADER>\r\n<!-- Pelkonv: log Vardun SP9??X -->\r\n"
            "<ADIF_VER>3.1.4</ADIF_VER>\r\n<PROGRAMID>Pelkonv</PROGRAMID>\r\n"
            "<PROGRAMVERSION>" + version + "</PROGRAMVERSION>\r\n"
            "<CREATED_TIMESTAMP>20251215 120000</CREATED_TIMESTAMP>\r\n"
            "</HEADER>\r\n<RECORDS>\r\n");
}

TEST(StandardWriters, AdiIsAsciiAndAdxEscapesAndKeepsTheLetters) {
  TStandardRecord record;
  record.Values[sfCall] = "SP5ABC";
  record.Values[sfName] = "Micha\xB3";
  record.Values[sfQth] = "A&B <\x81>";
  MakeStandardForms(record);
  char buffer[kMaxAdxRecordBytes];
  // The ADI value keeps its raw brackets because a reader goes by the length: "A&B <?>" is 7
  // bytes.
  EXPECT_EQ(std::string(buffer, WriteAdiRecord(buffer, record)),
            "<CALL:6>SP5ABC <NAME:6>Michal <QTH:7>A&B <?> <EOR>\r\n");
  // NAME and QTH gain an _INTL twin because their text is not plain ASCII; CALL gets none. The
  // undefined byte 0x81 is "?" in the ASCII form and U+FFFD in the other.
  EXPECT_EQ(std::string(buffer, WriteAdxRecord(buffer, record)),
            "<RECORD>\r\n<CALL>SP5ABC</CALL>\r\n"
            "<NAME>Michal</NAME>\r\n<NAME_INTL>Michał</NAME_INTL>\r\n"
            "<QTH>A&amp;B &lt;?&gt;</QTH>\r\n"
            "<QTH_INTL>A&amp;B &lt;\uFFFD&gt;</QTH_INTL>\r\n</RECORD>\r\n");
}

// The XML check that the fuzzer and the property test hold the ADX file
// to: it takes what the writer makes and rejects what XML parsers reject.
TEST(AdxCheck, TakesWellFormedXmlAndNothingElse) {
  TStandardRecord record;
  record.Values[sfCall] = "SP5ABC";
  record.Values[sfQth] = "A&B <\x81>";
  MakeStandardForms(record);
  // Header, record and end are written one after the other, each from where the last one stopped,
  // so the buffer holds the sum of their maximum sizes.
  char buffer[kMaxAdxHeaderBytes + kMaxAdxRecordBytes + kMaxAdxEndBytes];
  char* end = WriteAdxHeader(buffer, "SP9PKZ", "20251215 120000");
  end = WriteAdxEnd(WriteAdxRecord(end, record));
  const std::string good(buffer, end);
  const TAdxCheck check = CheckAdx(good);
  ASSERT_TRUE(check.Ok) << check.Error;
  ASSERT_EQ(check.Records.size(), 1u);
  EXPECT_EQ(check.Records[0].at("qth"), "A&B <?>");
  EXPECT_EQ(check.Records[0].at("qth_intl"), "A&B <\uFFFD>");

  // Each pair spoils the good text in one place: a bare & or <, a control byte, a broken UTF-8
  // sequence, a mismatched tag, "--" in the comment, an attribute, a second root. The attribute is
  // well-formed XML, yet CheckAdx has to refuse it too.
  const std::pair<std::string, std::string> breaks[] = {
      {"A&amp;B", "A&B"},         {"A&amp;B", "A<B"},
      {"A&amp;B", "A\x01" "B"},    {"A&amp;B", "A\xC3(B"},
      {"</RECORD>", "</RECORDS>"}, {"log Vardun", "log--Vardun"},
      {"<CALL>", "<CALL x=\"1\">"}, {"</ADX>", "</ADX><ADX/>"},
  };
  for (const auto& [from, to] : breaks) {
    std::string bad = good;
    // Changes the first match only. A text that is not found makes replace throw, so a stale pair
    // cannot pass unnoticed.
    bad.replace(bad.find(from), from.size(), to);
    EXPECT_FALSE(CheckAdx(bad).Ok) << to;
  }
}

}  // namespace

}  // namespace pelkonv

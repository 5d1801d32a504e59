/*
 * Translates fixed-column export lines with TranslateRecord and checks the resulting ADIF values,
 * mostly in the "<field:length>value" form that Text builds. The fixture holds the line, the
 * carried fields and one reused record, so consecutive Translate calls in a test behave like
 * consecutive records of a log. Values in the record view the stored line, and each call replaces
 * both, so results must be checked before the next call. Most tests start from a default
 * TExportRecord and change just the columns they are about.
 */
#include "conversion/targets/dx4win/record_translation.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/export_lines.h"

namespace pelkonv {

namespace {

// The element as the ADIF file shows it, or "" when it is not written.
std::string Text(std::string_view field, const TAdifElement& element) {
  // A missing element gives "", while one that is present but empty gives a length of 0, such as
  // "<name:0>". The short-line test depends on this difference.
  if (!element) return "";
  return "<" + std::string(field) + ":" + std::to_string(element->size()) +
         ">" + std::string(*element);
}

// Translates lines one after the other, as a conversion does.
class TranslateRecordTest : public testing::Test {
 protected:
  // The returned reference is to the fixture's own record, so a reference kept from one call shows
  // the results of the next.
  const TAdifRecord& Translate(std::string line,
                               TDateOrder order = dfDDMMRR) {
    // The line must be stored before it is translated: the overload below passes a temporary, and
    // views into that would dangle once the call returned.
    line_ = std::move(line);
    TranslateRecord(line_, order, carried_, record_);
    return record_;
  }
  const TAdifRecord& Translate(const TExportRecord& fields,
                               TDateOrder order = dfDDMMRR) {
    return Translate(fields.Line(), order);
  }

  std::string line_;  // the values of record_ view it
  // Band, mode and QSL-sent state from earlier records; a fresh fixture for each test starts it
  // empty.
  TCarriedFields carried_;
  TAdifRecord record_;
};

TEST_F(TranslateRecordTest, FullRecord) {
  const TAdifRecord& r = Translate(TExportRecord{});
  EXPECT_EQ(r.Call, "SP5ABC");
  EXPECT_EQ(r.QsoDate, "20050312");
  EXPECT_EQ(r.TimeOn, "1234");
  EXPECT_EQ(Text("band", r.BandElement), "<band:3>20m");
  EXPECT_EQ(Text("mode", r.ModeElement), "<mode:3>SSB");
  EXPECT_EQ(Text("freq", r.FreqElement), "<freq:6>14.195");
  // Reports keep the full three-character column with its trailing space, while name and QTH lose
  // their filling spaces.
  EXPECT_EQ(Text("rst_sent", r.RstSentElement), "<rst_sent:3>57 ");
  EXPECT_EQ(Text("rst_rcvd", r.RstRcvdElement), "<rst_rcvd:3>59 ");
  EXPECT_EQ(Text("name", r.NameElement), "<name:3>Jan");
  EXPECT_EQ(Text("qth", r.QthElement), "<qth:8>Warszawa");
  EXPECT_EQ(Text("gridsquare", r.GridElement), "<gridsquare:6>KO02MD");
  EXPECT_EQ(Text("qsl_sent", r.QslSentElement), "<qsl_sent:1>Y");
  // The QSL date is the date of the QSO itself.
  EXPECT_EQ(Text("qslsdate", r.QslsDateElement), "<qslsdate:8>20050312");
  EXPECT_EQ(Text("qsl_rcvd", r.QslRcvdElement), "<qsl_rcvd:1>Y");
  // Neither SSB nor the letter Y adds text, and there is no manager.
  EXPECT_EQ(r.Comment, "");
  EXPECT_FALSE(r.HasManagerLine);
}

// Columns is the date as exported; the other strings are the parts expected once Order is applied.
struct TDateCase {
  std::string_view Columns;
  TDateOrder Order;
  std::string_view Day, Month, Year;
};

// A two-character year above "50" gets the century 19, any other gets 20, so 51 becomes 1951 and
// 50 becomes 2050. The comparison is on text and not on numbers, which is why "5 " gives "205 ".
// QsoDate is year, month, day whatever the input order.
TEST_F(TranslateRecordTest, DateOrdersAndCentury) {
  const TDateCase cases[] = {
      {"12-03-05", dfDDMMRR, "12", "03", "2005"},
      {"12-03-05", dfMMDDRR, "03", "12", "2005"},
      {"12-03-05", dfRRMMDD, "05", "03", "2012"},
      {"01-02-51", dfDDMMRR, "01", "02", "1951"},
      {"01-02-99", dfDDMMRR, "01", "02", "1999"},
      {"01-02-50", dfDDMMRR, "01", "02", "2050"},
      {"01-02-00", dfDDMMRR, "01", "02", "2000"},
      {"99-02-01", dfRRMMDD, "01", "02", "1999"},
      {"01-02-5 ", dfDDMMRR, "01", "02", "205 "},  // "5 " orders before "50"
  };
  for (const TDateCase& c : cases) {
    TExportRecord fields;
    fields.Date = c.Columns;
    const TAdifRecord& r = Translate(fields, c.Order);
    SCOPED_TRACE(std::string(c.Columns) + " order " + std::to_string(c.Order));
    EXPECT_EQ(r.Day, c.Day);
    EXPECT_EQ(r.Month, c.Month);
    EXPECT_EQ(r.Year, c.Year);
    EXPECT_EQ(r.QsoDate, std::string(c.Year) + std::string(c.Month) +
                             std::string(c.Day));
  }
}

TEST_F(TranslateRecordTest, YearComparesAsUnsignedBytes) {
  TExportRecord fields;
  // The literal is split because "\xB91" would read the 1 as another hex digit. Compared as signed
  // char, 0xB9 would be negative and the century would wrongly come out as 20.
  fields.Date = "01-02-\xB9" "1";  // a byte above 0x7F orders after "50"
  EXPECT_EQ(Translate(fields).Year, "19\xB9" "1");
}

struct TModeCase {
  std::string_view Letter;
  std::string_view Element;
  std::string_view Comment;
};

// Where the element alone does not tell the mode, the comment does: S, X and T all give SSB, but X
// adds FAX and T adds SSTV. F and M repeat their mode in the comment, while S, C and R add
// nothing.
TEST_F(TranslateRecordTest, ModeTable) {
  const TModeCase cases[] = {
      {"S", "<mode:3>SSB", ""},      {"C", "<mode:2>CW", ""},
      {"R", "<mode:4>RTTY", ""},     {"F", "<mode:2>FM", "FM"},
      {"O", "<mode:3>TOR", "PACTOR"}, {"P", "<mode:3>PKT", "PACKET"},
      {"K", "<mode:3>PSK", "PSK31"}, {"M", "<mode:2>AM", "AM"},
      {"A", "<mode:3>FSK", "AMTOR"}, {"X", "<mode:3>SSB", "FAX"},
      {"T", "<mode:3>SSB", "SSTV"},
  };
  for (const TModeCase& c : cases) {
    TExportRecord fields;
    fields.Mode = c.Letter;
    // N adds no comment text, so Comment holds the mode's part alone.
    fields.QslSent = "N";
    const TAdifRecord& r = Translate(fields);
    EXPECT_EQ(Text("mode", r.ModeElement), c.Element) << c.Letter;
    EXPECT_EQ(r.Comment, c.Comment) << c.Letter;
  }
}

struct TQslSentCase {
  std::string_view Letter;
  std::string_view Element;
  std::string_view DateElement;
  std::string_view Comment;
};

// Only the letters that count as sent carry a date. The comment texts for D and X keep their
// leading spaces even when nothing stands before them, so trimming the front would break these
// cases.
TEST_F(TranslateRecordTest, QslSentTable) {
  const TQslSentCase cases[] = {
      {" ", "<qsl_sent:1>N", "", ""},
      {"P", "<qsl_sent:1>N", "", ""},
      {"N", "<qsl_sent:1>N", "", ""},
      {"I", "<qsl_sent:1>N", "", ""},
      {"Y", "<qsl_sent:1>Y", "<qslsdate:8>20050312", ""},
      {"B", "<qsl_sent:1>Y", "<qslsdate:8>20050312", ""},
      {"D", "<qsl_sent:1>Y", "<qslsdate:8>20050312", " QSL wys\xB3. direct"},
      {"X", "<qsl_sent:1>Y", "<qslsdate:8>20050312", "   PIRAT!!!"},
  };
  for (const TQslSentCase& c : cases) {
    TExportRecord fields;
    fields.QslSent = c.Letter;
    const TAdifRecord& r = Translate(fields);
    EXPECT_EQ(Text("qsl_sent", r.QslSentElement), c.Element) << c.Letter;
    EXPECT_EQ(Text("qslsdate", r.QslsDateElement), c.DateElement) << c.Letter;
    EXPECT_EQ(r.Comment, c.Comment) << c.Letter;
  }
}

// Y means sent in the other QSL column, but here it counts as not received.
TEST_F(TranslateRecordTest, QslReceivedOnlyForPlus) {
  for (const std::string_view mark : {" ", "Y", "-"}) {
    TExportRecord fields;
    fields.QslRcvd = mark;
    EXPECT_EQ(Text("qsl_rcvd", Translate(fields).QslRcvdElement), "<qsl_rcvd:1>N") << mark;
  }
}

// The parts come in the order mode, manager, QSL sent. "V." at the start of the QTH column marks a
// manager, so no QTH element is written.
TEST_F(TranslateRecordTest, CommentJoinsModeManagerAndQslSent) {
  TExportRecord fields;
  fields.Mode = "F";
  fields.Qth = "V.OK1QSL";
  fields.QslSent = "D";
  const TAdifRecord& r = Translate(fields);
  // The manager's filling spaces stay inside the comment.
  EXPECT_EQ(r.Comment, "FM QSL via OK1QSL        QSL wys\xB3. direct");
  EXPECT_EQ(Text("qth", r.QthElement), "");
  // The manager line has meaning only when the flag is set, so the test stops here otherwise.
  ASSERT_TRUE(r.HasManagerLine);
  // The manager takes the 13 columns after "V.", here 6 characters and 7 spaces. Its date is
  // written day/month/year, unlike QsoDate.
  EXPECT_EQ(r.ManagerLine, "SP5ABC,12/03/2005,OK1QSL       ");
}

// With nothing after the manager, its filling spaces are at the end of the comment and are cut.
TEST_F(TranslateRecordTest, ManagerWithoutSuffixLosesTrailingSpaces) {
  TExportRecord fields;
  fields.Qth = "V.W1AW";
  fields.QslSent = "N";
  EXPECT_EQ(Translate(fields).Comment, "QSL via W1AW");
}

TEST_F(TranslateRecordTest, FieldRules) {
  TExportRecord fields;
  // The leading space stands for a zero hour digit and is written as one.
  fields.Time = " 905";
  fields.Call = "";
  fields.Name = " Jose";
  fields.Qth = "";
  fields.Locator = "";
  const TAdifRecord& r = Translate(fields);
  EXPECT_EQ(r.TimeOn, "0905");
  EXPECT_EQ(r.Call, "");
  // A name that starts with a space is dropped.
  EXPECT_EQ(Text("name", r.NameElement), "");
  // A blank column in a full line gives no element, unlike a line that ends before the column,
  // which gives one of length 0.
  EXPECT_EQ(Text("qth", r.QthElement), "");
  EXPECT_EQ(Text("gridsquare", r.GridElement), "");
}

TEST_F(TranslateRecordTest, ShortLineElementsAnnounceTheirRealLength) {
  const std::string line = TExportRecord{}.Line();
  struct TCase {
    std::size_t Length;
    std::string_view Date, Time, RstSent, Name, Qth, Grid;
  };
  // Each length cuts the line inside or before a column. At 7 the date is "12-03-0", so the year
  // is "0" and the result "20" + "0" + "03" + "12". At 0 the century alone is left. QTH starts at
  // offset 58, so 62 characters hold "Wars", and the locator at 74, so 77 hold "KO0".
  const TCase cases[] = {
      {0, "20", "", "<rst_sent:0>", "<name:0>", "<qth:0>", "<gridsquare:0>"},
      {7, "2000312", "", "<rst_sent:0>", "<name:0>", "<qth:0>", "<gridsquare:0>"},
      {11, "20050312", "12", "<rst_sent:0>", "<name:0>", "<qth:0>",
       "<gridsquare:0>"},
      {45, "20050312", "1234", "<rst_sent:2>57", "<name:0>", "<qth:0>",
       "<gridsquare:0>"},
      {62, "20050312", "1234", "<rst_sent:3>57 ", "<name:3>Jan",
       "<qth:4>Wars", "<gridsquare:0>"},
      {77, "20050312", "1234", "<rst_sent:3>57 ", "<name:3>Jan",
       "<qth:8>Warszawa", "<gridsquare:3>KO0"},
  };
  for (const TCase& c : cases) {
    const TAdifRecord& r = Translate(line.substr(0, c.Length));
    SCOPED_TRACE(c.Length);
    EXPECT_EQ(r.QsoDate, c.Date);
    EXPECT_EQ(r.TimeOn, c.Time);
    EXPECT_EQ(Text("rst_sent", r.RstSentElement), c.RstSent);
    EXPECT_EQ(Text("name", r.NameElement), c.Name);
    EXPECT_EQ(Text("qth", r.QthElement), c.Qth);
    EXPECT_EQ(Text("gridsquare", r.GridElement), c.Grid);
    // These lines all end before the QSL-received mark, and a missing mark counts as not received.
    EXPECT_EQ(Text("qsl_rcvd", r.QslRcvdElement), "<qsl_rcvd:1>N");
  }
}

struct TBandCase {
  std::string_view Frequency;
  std::string_view Element;  // with the band of the record before: 20m
};

// Band edges belong to the band, as 3.5, 7.3 and 29.7 show. A trailing point is accepted, but a
// lone point, a sign or a second point makes the text no frequency; "-7.0" must not be taken for
// 40m.
TEST_F(TranslateRecordTest, BandFollowsTheFrequency) {
  const TBandCase cases[] = {
      {"1.830", "<band:4>160m"},   {"3.5", "<band:3>80m"},
      {"5.357", "<band:3>60m"},    {"7.3", "<band:3>40m"},
      {"29.7", "<band:3>10m"},     {"52.100", "<band:2>6m"},
      {"70.200", "<band:2>4m"},    {"146.500", "<band:2>2m"},
      {"440.000", "<band:4>70cm"}, {"1296.2", "<band:4>23cm"},
      {"2320.2", "<band:4>13cm"},  {"3400.1", "<band:3>9cm"},
      {"5760.1", "<band:3>6cm"},   {"10368.1", "<band:3>3cm"},
      {"14.", "<band:3>20m"},
      // Not a frequency, or in no band: the band of the record before.
      {"", "<band:3>20m"},         {"abc", "<band:3>20m"},
      {"1.2.3", "<band:3>20m"},    {"-7.0", "<band:3>20m"},
      {".", "<band:3>20m"},        {"11.000", "<band:3>20m"},
  };
  for (const TBandCase& c : cases) {
    // Each case starts from nothing and then gets 20m from the default record, so a fallback shows
    // 20m and not the band of the previous case.
    carried_ = {};
    Translate(TExportRecord{});  // 14.195: 20m
    TExportRecord fields;
    fields.Frequency = c.Frequency;
    EXPECT_EQ(Text("band", Translate(fields).BandElement), c.Element)
        << '"' << c.Frequency << '"';
  }
}

TEST_F(TranslateRecordTest, SpacesInsideTheFrequencyAreIgnored) {
  std::string line = TExportRecord{}.Line();
  // The frequency column is 8 wide from offset 16, and the replacement is also 8 characters, so
  // later columns stay in place. The band is found from "7.05", while the element loses just the
  // leading space and keeps the inner ones.
  line.replace(16, 8, " 7 . 0 5");
  const TAdifRecord& r = Translate(line);
  EXPECT_EQ(Text("band", r.BandElement), "<band:3>40m");
  EXPECT_EQ(Text("freq", r.FreqElement), "<freq:7>7 . 0 5");
}

TEST_F(TranslateRecordTest, CarriedValuesGoFromRecordToRecord) {
  TExportRecord unknown;
  // A valid number that lies in no band, so it counts as unknown like the mode and the QSL letter
  // below.
  unknown.Frequency = "11.0";
  unknown.Mode = "s";  // lower case matches no mode
  unknown.QslSent = "Q";

  // Nothing known yet: no band element, no mode, no QSL-sent element.
  const TAdifRecord& r = Translate(unknown);
  EXPECT_EQ(Text("band", r.BandElement), "");
  EXPECT_EQ(Text("mode", r.ModeElement), "");
  EXPECT_EQ(Text("qsl_sent", r.QslSentElement), "");
  EXPECT_EQ(Text("qslsdate", r.QslsDateElement), "");

  TExportRecord known;
  known.Frequency = "7.010";
  known.Mode = "C";
  known.QslSent = "B";
  Translate(known);

  // r still refers to the fixture's record, so it now shows this second translation of the unknown
  // line, with values taken over from the record before.
  Translate(unknown);
  EXPECT_EQ(Text("band", r.BandElement), "<band:3>40m");
  EXPECT_EQ(Text("mode", r.ModeElement), "<mode:2>CW");
  EXPECT_EQ(Text("qsl_sent", r.QslSentElement), "<qsl_sent:1>Y");
  // A date only for the letter's own record.
  EXPECT_EQ(Text("qslsdate", r.QslsDateElement), "");
}

// The first record sets everything the second must clear or replace: a mode comment, a manager
// line, a padded time and, through the default letter, a QSL date. A field left untouched for the
// second line would show up here.
TEST_F(TranslateRecordTest, ReusedRecordKeepsNothingOfTheLastLine) {
  TExportRecord first;
  first.Mode = "F";
  first.Qth = "V.OK1QSL";
  first.Time = " 905";
  Translate(first);
  TExportRecord second;
  second.Mode = "C";
  second.QslSent = "N";
  const TAdifRecord& r = Translate(second);
  EXPECT_EQ(r.Comment, "");
  EXPECT_FALSE(r.HasManagerLine);
  EXPECT_EQ(r.TimeOn, "1234");
  EXPECT_EQ(Text("qslsdate", r.QslsDateElement), "");
  EXPECT_EQ(Text("qth", r.QthElement), "<qth:8>Warszawa");
}

}  // namespace

}  // namespace pelkonv

/*
 * Pins down the exact bytes of the ADIF writers: header, record and manager line. Each writer
 * fills a caller's buffer and returns the length, from which the tests build a string to compare.
 * The record tests start from FillRecord and change single fields to reach missing, empty and long
 * values.
 */
#include "conversion/targets/dx4win/adif_writer.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/export_lines.h"

namespace pelkonv {

namespace {

void FillRecord(TAdifRecord& r) {
  r.Call = "SP5ABC";
  r.QsoDate = "20050312";
  r.TimeOn = "1234";
  r.BandElement = "20m";
  r.ModeElement = "SSB";
  r.FreqElement = "14.195";
  // The trailing space is part of the value and counts in its length, hence <rst_sent:3>.
  r.RstSentElement = "57 ";
  r.RstRcvdElement = "59 ";
  r.NameElement = "Jan";
  r.QthElement = "Warszawa";
  r.GridElement = "KO02MD";
  r.QslSentElement = "Y";
  r.QslsDateElement = "20050312";
  r.QslRcvdElement = "Y";
  r.Comment = "FM";
}

std::string Lines(const TAdifRecord& record) {
  char buffer[kMaxAdifRecordBytes];
  return std::string(buffer, WriteAdifRecord(buffer, record));
}

TEST(WriteAdifHeader, TitleAndLogName) {
  char buffer[kMaxAdifHeaderBytes];
  // The log name goes in with its padding, both to the writer and to the expected text.
  EXPECT_EQ(std::string(buffer, WriteAdifHeader(buffer, "SP9PKZ     ")),
            AdifHeader("SP9PKZ     "));
}

TEST(WriteAdifRecord, FullRecord) {
  TAdifRecord r;
  FillRecord(r);
  EXPECT_EQ(Lines(r),
            "<call:6>SP5ABC <qso_date:8>20050312 <time_on:4>1234 "
            "<band:3>20m  <mode:3>SSB\r\n"
            "<rst_sent:3>57  <rst_rcvd:3>59  <qsl_sent:1>Y "
            "<qslsdate:8>20050312 <qsl_rcvd:1>Y <freq:6>14.195\r\n"
            "<name:3>Jan <qth:8>Warszawa <gridsquare:6>KO02MD "
            "<comment:2>FM<eor>\r\n");
}

TEST(WriteAdifRecord, EmptyElementsKeepTheirSpaces) {
  TAdifRecord r;
  FillRecord(r);
  // An empty string still gets a tag, <call:0>, while nullopt drops tag and value. Not every
  // separator stays: without name, qth and gridsquare two spaces precede <eor>, where the full
  // record has three after those values.
  r.Call = "";
  r.TimeOn = "12";
  r.BandElement = std::nullopt;
  r.ModeElement = std::nullopt;
  r.QslSentElement = std::nullopt;
  r.QslsDateElement = std::nullopt;
  r.NameElement = std::nullopt;
  r.QthElement = std::nullopt;
  r.GridElement = std::nullopt;
  r.Comment = {};
  EXPECT_EQ(Lines(r),
            "<call:0> <qso_date:8>20050312 <time_on:2>12  \r\n"
            "<rst_sent:3>57  <rst_rcvd:3>59   <qsl_rcvd:1>Y "
            "<freq:6>14.195\r\n"
            "  <eor>\r\n");
}

TEST(WriteAdifRecord, LengthsCountBytes) {
  TAdifRecord r;
  FillRecord(r);
  r.GridElement = std::nullopt;
  r.NameElement = "";
  // \xB3 is a single byte, so the comment counts 7 + 1 + 8 = 16.
  r.Comment = "QSL wys\xB3. direct";
  const std::string lines = Lines(r);
  EXPECT_NE(lines.find("\r\n<name:0> <qth:8>Warszawa  <comment:16>QSL wys"
                       "\xB3. direct<eor>\r\n"),
            std::string::npos)
      << lines;
}

TEST(WriteAdifRecord, LongestRecordFitsItsRoom) {
  // Every value as long as its columns allow.
  TAdifRecord r;
  FillRecord(r);
  const std::string longest(84, 'x');
  r.Call = std::string_view(longest).substr(0, 11);
  // This comes to 15 + 13 + 17 = 45 bytes.
  const std::string comment =
      "PACTOR QSL via " + longest.substr(0, 13) + " QSL wys\xB3. direct";
  r.Comment = comment;
  for (TAdifElement* e : {&r.FreqElement, &r.NameElement, &r.QthElement}) {
    *e = std::string_view(longest).substr(0, 15);
  }
  // The bound is half the buffer, so a record this long must leave at least as much room again.
  EXPECT_LT(Lines(r).size(), kMaxAdifRecordBytes / 2);
}

TEST(WriteManagerLine, LineWithCrLf) {
  TAdifRecord r;
  // The padding at the end must survive, with CR LF added after it.
  r.ManagerLine = "OK1DEF,13/03/2005,OK1QSL       ";
  char buffer[kMaxManagerLineBytes];
  EXPECT_EQ(std::string(buffer, WriteManagerLine(buffer, r)),
            "OK1DEF,13/03/2005,OK1QSL       \r\n");
}

}  // namespace

}  // namespace pelkonv

#include "conversion/adif_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TAdifRecord FullRecord() {
  TAdifRecord r;
  r.Call = "SP5ABC";
  r.QsoDate = "20050312";
  r.TimeOn = "1234";
  r.BandElement = "<band:3>20m ";
  r.ModeElement = "<mode:3>SSB";
  r.FreqElement = "<freq:6>14.195";
  r.RstSentElement = "<rst_sent:3>57 ";
  r.RstRcvdElement = "<rst_rcvd:3>59 ";
  r.NameElement = "<name:3>Jan";
  r.QthElement = "<qth:8>Warszawa";
  r.GridElement = "<gridsquare:6>KO02MD";
  r.QslSentElement = "<qsl_sent:1>Y";
  r.QslsDateElement = "<qslsdate:8>20050312";
  r.QslRcvdElement = "<qsl_rcvd:1>Y";
  r.Comment = "FM";
  return r;
}

std::string Lines(const TAdifRecord& record) {
  std::string out;
  AppendAdifRecord(out, record);
  return out;
}

TEST(AppendAdifHeader, TitleAndLogName) {
  std::string out;
  AppendAdifHeader(out, "SP9PKZ     ");
  EXPECT_EQ(out,
            "Konwerter logu Vardun do formatu ADIF (pod k\xB9tem DX4WIN) "
            "Ver3.01\r\n"
            "Log SP9PKZ     " + std::string(53, ' ') + "<eoh>\r\n");
}

TEST(AppendAdifRecord, FullRecord) {
  EXPECT_EQ(Lines(FullRecord()),
            "<call:6>SP5ABC <qso_date:8>20050312 <time_on:4>1234 "
            "<band:3>20m  <mode:3>SSB\r\n"
            "<rst_sent:3>57  <rst_rcvd:3>59  <qsl_sent:1>Y "
            "<qslsdate:8>20050312 <qsl_rcvd:1>Y <freq:6>14.195\r\n"
            "<name:3>Jan <qth:8>Warszawa <gridsquare:6>KO02MD "
            "<comment:2>FM<eor>\r\n");
}

TEST(AppendAdifRecord, EmptyElementsKeepTheirSpaces) {
  TAdifRecord r = FullRecord();
  r.Call.clear();
  r.TimeOn = "12";
  r.BandElement.clear();
  r.ModeElement.clear();
  r.QslSentElement.clear();
  r.QslsDateElement.clear();
  r.NameElement.clear();
  r.QthElement.clear();
  r.GridElement.clear();
  r.Comment.clear();
  EXPECT_EQ(Lines(r),
            "<call:0> <qso_date:8>20050312 <time_on:2>12  \r\n"
            "<rst_sent:3>57  <rst_rcvd:3>59   <qsl_rcvd:1>Y "
            "<freq:6>14.195\r\n"
            "  <eor>\r\n");
}

TEST(AppendAdifRecord, CommentLengthCountsBytes) {
  TAdifRecord r = FullRecord();
  r.GridElement.clear();
  r.Comment = "QSL wys\xB3. direct";
  EXPECT_NE(Lines(r).find("<qth:8>Warszawa  <comment:16>QSL wys\xB3. direct"
                          "<eor>\r\n"),
            std::string::npos);
}

TEST(AppendManagerLine, LineWithCrLf) {
  TAdifRecord r;
  r.ManagerLine = "OK1DEF,13/03/2005,OK1QSL       ";
  std::string out;
  AppendManagerLine(out, r);
  EXPECT_EQ(out, "OK1DEF,13/03/2005,OK1QSL       \r\n");
}

}  // namespace

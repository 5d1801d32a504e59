#include "conversion/adif_writer.h"

#include "conversion/adif_element.h"
#include "conversion/texts.h"

void AppendAdifHeader(std::string& out, std::string_view logName) {
  out += texts::kAdifTitle;
  out += texts::kLineEnd;
  out += texts::kLogNamePrefix;
  out += logName;
  out += texts::kEndOfHeader;
  out += texts::kLineEnd;
}

void AppendAdifRecord(std::string& out, const TAdifRecord& record) {
  // An empty element keeps the spaces around it.
  AppendElement(out, "call", record.Call);
  out += ' ';
  AppendElement(out, "qso_date", record.QsoDate);
  out += ' ';
  AppendElement(out, "time_on", record.TimeOn);
  out += ' ';
  out += record.BandElement;
  out += ' ';
  out += record.ModeElement;
  out += texts::kLineEnd;

  out += record.RstSentElement;
  out += ' ';
  out += record.RstRcvdElement;
  out += ' ';
  out += record.QslSentElement;
  out += ' ';
  if (!record.QslsDateElement.empty()) {
    out += record.QslsDateElement;
    out += ' ';
  }
  out += record.QslRcvdElement;
  out += ' ';
  out += record.FreqElement;
  out += texts::kLineEnd;

  out += record.NameElement;
  out += ' ';
  out += record.QthElement;
  out += ' ';
  out += record.GridElement;
  if (!record.Comment.empty()) {
    out += ' ';
    AppendElement(out, "comment", record.Comment);
  }
  out += "<eor>";
  out += texts::kLineEnd;
}

void AppendManagerLine(std::string& out, const TAdifRecord& record) {
  out += record.ManagerLine;
  out += texts::kLineEnd;
}

#ifndef PELKONV_CONVERSION_ADIF_RECORD_H_
#define PELKONV_CONVERSION_ADIF_RECORD_H_

#include <string>

// The values of one QSO, translated from its line of the export. Elements are
// complete ADIF element texts ("<name:5>Marek") or empty.
struct TAdifRecord {
  std::string Call;
  std::string Day, Month, Year;  // Year has its century
  std::string QsoDate;           // Year + Month + Day
  std::string TimeOn;
  std::string BandElement;       // ends with a space of its own
  std::string ModeElement;
  std::string FreqElement;
  std::string RstSentElement;
  std::string RstRcvdElement;
  std::string NameElement;
  std::string QthElement;
  std::string GridElement;
  std::string QslSentElement;
  std::string QslsDateElement;
  std::string QslRcvdElement;
  std::string Comment;
  bool HasManagerLine = false;
  std::string ManagerLine;       // the QSL-manager list line, without line end
};

// Values that a record hands on to the next one when its own columns do not
// set them. They start empty with every conversion.
struct TCarriedFields {
  std::string BandText;
  std::string BandLength;
  std::string ModeElement;
  std::string QslSentElement;
};

#endif  // PELKONV_CONVERSION_ADIF_RECORD_H_

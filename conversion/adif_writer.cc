/*
 * Writes the output lines straight into memory that the caller provides. Each function takes the
 * position to write at and returns the one just past its last byte, so calls are chained by
 * passing the result on. No function is told the size of the buffer, so the caller must have made
 * room for the whole text beforehand.
 */
#include "conversion/adif_writer.h"

#include <charconv>

#include "conversion/byte_text.h"
#include "conversion/texts.h"

namespace {

char* Put(char* out, std::string_view text) { return CopyText(out, text); }

char* Put(char* out, char c) {
  *out = c;
  return out + 1;
}

char* PutElement(char* out, std::string_view field, std::string_view value) {
  out = Put(out, '<');
  out = Put(out, field);
  out = Put(out, ':');
  // The largest 64-bit size has 20 digits, so the conversion cannot run out of its range, but
  // those bytes must lie within the buffer.
  out = std::to_chars(out, out + 20, value.size()).ptr;
  out = Put(out, '>');
  return Put(out, value);
}

char* PutElement(char* out, const TAdifElement& element) {
  return element.Empty() ? out
                         : PutElement(out, element.Field, element.Value);
}

}  // namespace

char* WriteAdifHeader(char* out, std::string_view logName) {
  out = Put(out, texts::kAdifTitle);
  out = Put(out, texts::kLineEnd);
  out = Put(out, texts::kLogNamePrefix);
  // At most 11 bytes of the name are used: "contest-2024" becomes "contest-202", and a shorter
  // name is taken whole.
  out = Put(out, logName.substr(0, 11));
  out = Put(out, texts::kEndOfHeader);
  return Put(out, texts::kLineEnd);
}

char* WriteAdifRecord(char* out, const TAdifRecord& record) {
  // An empty element keeps the spaces around it.
  out = PutElement(out, "call", record.Call);
  out = Put(out, ' ');
  out = PutElement(out, "qso_date", record.QsoDate);
  out = Put(out, ' ');
  out = PutElement(out, "time_on", record.TimeOn);
  out = Put(out, ' ');
  // The band brings its own space, so two spaces stand before the mode whether or not there is a
  // band.
  if (!record.BandElement.Empty()) {
    out = PutElement(out, record.BandElement);
    out = Put(out, ' ');
  }
  out = Put(out, ' ');
  out = PutElement(out, record.ModeElement);
  out = Put(out, texts::kLineEnd);

  out = PutElement(out, record.RstSentElement);
  out = Put(out, ' ');
  out = PutElement(out, record.RstRcvdElement);
  out = Put(out, ' ');
  out = PutElement(out, record.QslSentElement);
  out = Put(out, ' ');
  // Without a date its space goes too, unlike the elements around it.
  if (!record.QslsDateElement.Empty()) {
    out = PutElement(out, record.QslsDateElement);
    out = Put(out, ' ');
  }
  out = PutElement(out, record.QslRcvdElement);
  out = Put(out, ' ');
  out = PutElement(out, record.FreqElement);
  out = Put(out, texts::kLineEnd);

  out = PutElement(out, record.NameElement);
  out = Put(out, ' ');
  out = PutElement(out, record.QthElement);
  out = Put(out, ' ');
  out = PutElement(out, record.GridElement);
  // The space belongs to the comment; without one, "<eor>" follows the grid element directly.
  if (!record.Comment.empty()) {
    out = Put(out, ' ');
    out = PutElement(out, "comment", record.Comment);
  }
  out = Put(out, "<eor>");
  return Put(out, texts::kLineEnd);
}

char* WriteManagerLine(char* out, const TAdifRecord& record) {
  out = Put(out, record.ManagerLine);
  return Put(out, texts::kLineEnd);
}

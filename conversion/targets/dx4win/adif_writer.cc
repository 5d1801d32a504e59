/*
 * Formats the DX4WIN header, records and manager lines by passing a write position along: each
 * helper writes at out and returns the position behind its bytes, which the next one takes.
 * Nothing here measures the room left, so the caller's reservation has to cover the whole piece.
 * The order of elements and the spaces between them are fixed by the sequence of calls.
 */
#include "conversion/targets/dx4win/adif_writer.h"

#include <cstring>

#include "conversion/targets/element_length.h"
#include "conversion/text/byte_text.h"
#include "conversion/texts.h"

namespace pelkonv {

namespace {

char* Put(char* out, std::string_view text) { return CopyText(out, text); }

char* Put(char* out, char c) {
  *out = c;
  return out + 1;
}

// An element's tag up to its length, "<call:", with its length known to the
// compiler.
template <std::size_t N>
char* PutTag(char* out, const char (&tag)[N]) {
  // N counts the literal's closing zero, which must not reach the file: "<call:" has N = 7, and
  // six bytes are copied.
  std::memcpy(out, tag, N - 1);
  return out + N - 1;
}

template <std::size_t N>
[[gnu::always_inline]] inline char* PutElement(char* out, const char (&tag)[N],
                                              std::string_view value) {
  out = PutTag(out, tag);
  // This copies four bytes even for "3>", so the value has to be written after it: "<band:" with
  // "20m" gives "<band:3>20m".
  out = PutLengthAndClose(out, value.size());
  return Put(out, value);
}

// An element that is not written leaves nothing.
template <std::size_t N>
[[gnu::always_inline]] inline char* PutElement(char* out, const char (&tag)[N],
                                              const TAdifElement& element) {
  // An element that holds an empty text is still written, as "<name:0>".
  return element ? PutElement(out, tag, *element) : out;
}

}  // namespace

char* WriteAdifHeader(char* out, std::string_view logName) {
  out = Put(out, texts::kAdifTitle);
  out = Put(out, texts::kLineEnd);
  out = Put(out, texts::kLogNamePrefix);
  out = Put(out, logName.substr(0, 11));
  out = Put(out, texts::kEndOfHeader);
  return Put(out, texts::kLineEnd);
}

char* WriteAdifRecord(char* out, const TAdifRecord& record) {
  // An empty element keeps the spaces around it.
  out = PutElement(out, "<call:", record.Call);
  out = Put(out, ' ');
  out = PutElement(out, "<qso_date:", record.QsoDate);
  out = Put(out, ' ');
  out = PutElement(out, "<time_on:", record.TimeOn);
  out = Put(out, ' ');
  // With a band there are two spaces between it and the mode; without one, the same two stand
  // between time and mode.
  if (record.BandElement) {
    out = PutElement(out, "<band:", record.BandElement);
    out = Put(out, ' ');
  }
  out = Put(out, ' ');
  out = PutElement(out, "<mode:", record.ModeElement);
  out = PutTag(out, "\r\n");

  out = PutElement(out, "<rst_sent:", record.RstSentElement);
  out = Put(out, ' ');
  out = PutElement(out, "<rst_rcvd:", record.RstRcvdElement);
  out = Put(out, ' ');
  out = PutElement(out, "<qsl_sent:", record.QslSentElement);
  out = Put(out, ' ');
  // Without a date its space goes too, so one space is left before qsl_rcvd.
  if (record.QslsDateElement) {
    out = PutElement(out, "<qslsdate:", record.QslsDateElement);
    out = Put(out, ' ');
  }
  out = PutElement(out, "<qsl_rcvd:", record.QslRcvdElement);
  out = Put(out, ' ');
  out = PutElement(out, "<freq:", record.FreqElement);
  out = PutTag(out, "\r\n");

  out = PutElement(out, "<name:", record.NameElement);
  out = Put(out, ' ');
  out = PutElement(out, "<qth:", record.QthElement);
  out = Put(out, ' ');
  out = PutElement(out, "<gridsquare:", record.GridElement);
  // With no comment, "<eor>" follows the line's last element or space directly.
  if (!record.Comment.empty()) {
    out = Put(out, ' ');
    out = PutElement(out, "<comment:", record.Comment);
  }
  return PutTag(out, "<eor>\r\n");
}

// Needs HasManagerLine to be true: for other QSOs the mapping leaves ManagerLine as an earlier one
// set it.
char* WriteManagerLine(char* out, const TAdifRecord& record) {
  out = Put(out, record.ManagerLine);
  return Put(out, texts::kLineEnd);
}

}  // namespace pelkonv

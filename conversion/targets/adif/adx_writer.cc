/*
 * Writes a log as an XML document in pieces: the header, the records, then the end, each starting
 * at the pointer the one before returned. The header leaves RECORDS open and WriteAdxEnd closes
 * it. Records take tags built at compile time and values whose forms and markup bits were made
 * beforehand, so writing one is mostly copying.
 */
#include "conversion/targets/adif/adx_writer.h"

#include <array>

#include "conversion/text/byte_text.h"
#include "conversion/text/text_piece.h"
#include "conversion/targets/adif/standard_header.h"
#include "conversion/text/transliteration.h"
#include "pelkonv/version.h"

namespace pelkonv {

namespace {

// Text as XML character data: "&", "<" and ">" escaped.
char* PutEscaped(char* out, std::string_view text) {
  // The output can outgrow the text: "&" takes five bytes, and the three of "A<B" become six. The
  // room at out must allow for it.
  for (const char c : text) {
    switch (c) {
      case '&': out = CopyText(out, "&amp;"); break;
      case '<': out = CopyText(out, "&lt;"); break;
      case '>': out = CopyText(out, "&gt;"); break;
      default: *out++ = c; break;
    }
  }
  return out;
}

// "<NAME>text</NAME>" on a line of its own.
char* PutXmlElement(char* out, std::string_view name, std::string_view text) {
  out = CopyText(out, "<");
  out = CopyText(out, name);
  out = CopyText(out, ">");
  out = PutEscaped(out, text);
  out = CopyText(out, "</");
  out = CopyText(out, name);
  return CopyText(out, ">\r\n");
}

// Each field's tags, "<NAME>" and "</NAME>" with its line end, and those
// of its _INTL twin (none for a field without one).
struct TAdxTags {
  TPiece Open, Close, IntlOpen, IntlClose;
};
constexpr auto kAdxTags = [] {
  std::array<TAdxTags, kStandardFields> tags{};
  for (std::size_t field = 0; field < kStandardFields; ++field) {
    const TStandardFieldName& names = kStandardFieldNames[field];
    tags[field].Open = Piece("<", names.Name, ">");
    tags[field].Close = Piece("</", names.Name, ">\r\n");
    // A field without a twin keeps empty pieces, and WriteAdxRecord tests IntlOpen.Size to skip
    // it.
    if (!names.IntlName.empty()) {
      tags[field].IntlOpen = Piece("<", names.IntlName, ">");
      tags[field].IntlClose = Piece("</", names.IntlName, ">\r\n");
    }
  }
  return tags;
}();

// An element of a record from its tags; text with markup is escaped.
char* PutElement(char* out, const TPiece& open, const TPiece& close,
                 std::string_view text, bool markup) {
  out = PutPiece(out, open);
  out = markup ? PutEscaped(out, text) : CopyText(out, text);
  return PutPiece(out, close);
}

}  // namespace

char* WriteAdxHeader(char* out, std::string_view logName,
                     std::string_view timestamp) {
  out = CopyText(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
  out = CopyText(out, "<ADX>\r\n<HEADER>\r\n<!-- ");
  // Goes in without PutEscaped, since the text holds no markup and no "-" that could form the "--"
  // XML forbids inside a comment.
  out = CopyText(out, StandardHeaderText(logName));
  out = CopyText(out, " -->\r\n");
  out = PutXmlElement(out, "ADIF_VER", kAdifVersion);
  out = PutXmlElement(out, "PROGRAMID", kProgramId);
  out = PutXmlElement(out, "PROGRAMVERSION", kPelkonvVersion);
  out = PutXmlElement(out, "CREATED_TIMESTAMP", timestamp);
  return CopyText(out, "</HEADER>\r\n<RECORDS>\r\n");
}

char* WriteAdxRecord(char* out, const TStandardRecord& record) {
  out = CopyText(out, "<RECORD>\r\n");
  for (std::size_t field = 0; field < kStandardFields; ++field) {
    const std::string_view ascii = record.Ascii[field];
    if (ascii.empty()) continue;
    // The shift binds tighter than "&", so this reads one bit of Markup: with only 0x200 set,
    // field 9 (sfName) gives 1 and field 10 gives 0.
    const bool markup = (record.Markup >> field & 1) != 0;
    const TAdxTags& tags = kAdxTags[field];
    out = PutElement(out, tags.Open, tags.Close, ascii, markup);
    // The one markup bit serves both forms. A twin is written only after a field whose ASCII form
    // is not empty.
    if (tags.IntlOpen.Size != 0) {
      out = PutElement(out, tags.IntlOpen, tags.IntlClose,
                       record.Utf8[field], markup);
    }
  }
  return CopyText(out, "</RECORD>\r\n");
}

char* WriteAdxEnd(char* out) {
  return CopyText(out, "</RECORDS>\r\n</ADX>\r\n");
}

}  // namespace pelkonv

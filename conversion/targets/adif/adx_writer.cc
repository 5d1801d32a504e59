#include "conversion/targets/adif/adx_writer.h"

#include "conversion/text/byte_text.h"
#include "conversion/text/cp1250.h"
#include "conversion/targets/adif/standard_header.h"
#include "conversion/text/transliteration.h"
#include "pelkonv/version.h"

namespace pelkonv {

namespace {

// Text as XML character data: "&", "<" and ">" escaped.
char* PutEscaped(char* out, std::string_view text) {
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

}  // namespace

char* WriteAdxHeader(char* out, std::string_view logName,
                     std::string_view timestamp) {
  out = CopyText(out, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
  out = CopyText(out, "<ADX>\r\n<HEADER>\r\n<!-- ");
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
  // A value is cut from one line of the export, so its texts are far
  // shorter than the room made for them.
  char ascii[kMaxAdxRecordBytes / 8];
  char unicode[kMaxAdxRecordBytes / 8];
  for (std::size_t field = 0; field < kStandardFields; ++field) {
    const std::string_view value = record.Values[field];
    if (value.empty()) continue;
    const TStandardFieldName& names = kStandardFieldNames[field];
    const char* end = WriteAscii(ascii, value);
    out = PutXmlElement(out, names.Name,
                        std::string_view(ascii, static_cast<std::size_t>(
                                                    end - ascii)));
    if (!names.IntlName.empty()) {
      const char* const unicodeEnd = WriteUtf8FromCp1250(unicode, value);
      out = PutXmlElement(out, names.IntlName,
                          std::string_view(unicode, static_cast<std::size_t>(
                                                        unicodeEnd - unicode)));
    }
  }
  return CopyText(out, "</RECORD>\r\n");
}

char* WriteAdxEnd(char* out) {
  return CopyText(out, "</RECORDS>\r\n</ADX>\r\n");
}

}  // namespace pelkonv

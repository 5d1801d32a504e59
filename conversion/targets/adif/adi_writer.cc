#include "conversion/targets/adif/adi_writer.h"

#include <array>
#include <charconv>

#include "conversion/targets/element_length.h"
#include "conversion/text/byte_text.h"
#include "conversion/text/text_piece.h"
#include "conversion/targets/adif/standard_header.h"
#include "conversion/text/transliteration.h"
#include "pelkonv/version.h"

namespace pelkonv {

namespace {

// "<NAME:length>value " with the value in ASCII, whose length is known only
// once it is made. A value is cut from one line of the export, so it is far
// shorter than the room made for it.
char* PutField(char* out, std::string_view name, std::string_view value) {
  char ascii[kMaxAdiRecordBytes / 4];
  const std::size_t size =
      static_cast<std::size_t>(WriteAscii(ascii, value) - ascii);
  *out++ = '<';
  out = CopyText(out, name);
  *out++ = ':';
  out = std::to_chars(out, out + 20, size).ptr;
  *out++ = '>';
  out = CopyText(out, std::string_view(ascii, size));
  *out++ = ' ';
  return out;
}

// Each field's tag up to its length, "<CALL:".
constexpr auto kAdiTags = [] {
  std::array<TPiece, kStandardFields> tags{};
  for (std::size_t field = 0; field < kStandardFields; ++field) {
    tags[field] = Piece("<", kStandardFieldNames[field].Name, ":");
  }
  return tags;
}();

}  // namespace

char* WriteAdiHeader(char* out, std::string_view logName,
                     std::string_view timestamp) {
  out = CopyText(out, StandardHeaderText(logName));
  out = CopyText(out, "\r\n");
  out = PutField(out, "ADIF_VER", kAdifVersion);
  out = PutField(out, "PROGRAMID", kProgramId);
  out = PutField(out, "PROGRAMVERSION", kPelkonvVersion);
  out = PutField(out, "CREATED_TIMESTAMP", timestamp);
  return CopyText(out, "\r\n<EOH>\r\n");
}

char* WriteAdiRecord(char* out, const TStandardRecord& record) {
  for (std::size_t field = 0; field < kStandardFields; ++field) {
    const std::string_view ascii = record.Ascii[field];
    if (ascii.empty()) continue;
    out = PutPiece(out, kAdiTags[field]);
    out = PutLengthAndClose(out, ascii.size());
    out = CopyText(out, ascii);
    *out++ = ' ';
  }
  return CopyText(out, "<EOR>\r\n");
}

}  // namespace pelkonv

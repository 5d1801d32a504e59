#ifndef PELKONV_CONVERSION_TARGETS_ADIF_STANDARD_RECORD_H_
#define PELKONV_CONVERSION_TARGETS_ADIF_STANDARD_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "conversion/qso/derived_texts.h"
#include "conversion/qso/qso.h"
#include "conversion/qso/written.h"

namespace pelkonv {

// The fields of one QSO in standard ADIF, in the order they are written.
enum TStandardField {
  sfCall,
  sfQsoDate,
  sfTimeOn,
  sfBand,
  sfFreq,
  sfMode,
  sfSubmode,
  sfRstSent,
  sfRstRcvd,
  sfName,
  sfQth,
  sfGridsquare,
  sfQslVia,
  sfQslSent,
  sfQslsDate,
  sfQslRcvd,
  sfComment,
  sfStationCallsign,  // the station's, the same for every QSO
  kStandardFields
};

// A field's ADIF name and, for the texts that have one, the name of its
// Unicode twin ("NAME_INTL"), else empty; whether its values are texts,
// which may hold any byte: the others are printable ASCII without "&", "<"
// and ">" in every QSO that is kept (call signs, dates, times, locators and
// numbers that passed their checks, the converter's tables).
struct TStandardFieldName {
  std::string_view Name;
  std::string_view IntlName;
  bool Text;
};
inline constexpr std::array<TStandardFieldName, kStandardFields>
    kStandardFieldNames = {{
        {"CALL", "", false},
        {"QSO_DATE", "", false},
        {"TIME_ON", "", false},
        {"BAND", "", false},
        {"FREQ", "", false},
        {"MODE", "", false},
        {"SUBMODE", "", false},
        {"RST_SENT", "", true},
        {"RST_RCVD", "", true},
        {"NAME", "NAME_INTL", true},
        {"QTH", "QTH_INTL", true},
        {"GRIDSQUARE", "", false},
        {"QSL_VIA", "", true},
        {"QSL_SENT", "", false},
        {"QSLSDATE", "", false},
        {"QSL_RCVD", "", false},
        {"COMMENT", "COMMENT_INTL", true},
        {"STATION_CALLSIGN", "", true},
    }};

// The values of one QSO in standard ADIF: Windows-1250 bytes of the export
// without leading and trailing spaces, or empty for a field that is not
// written. Values view the export's line, the QSO, the converter's tables
// and the record's own bytes: valid until the next QSO is read or mapped.
//
// Both files write each value in the forms MakeStandardForms makes of it
// once: ASCII, and for the fields with an _INTL twin UTF-8 too; a value of
// printable ASCII is its own form.
struct TStandardRecord {
  TStandardRecord() = default;
  TStandardRecord(const TStandardRecord&) = delete;
  TStandardRecord& operator=(const TStandardRecord&) = delete;

  std::array<std::string_view, kStandardFields> Values;
  std::array<std::string_view, kStandardFields> Ascii;
  std::array<std::string_view, kStandardFields> Utf8;  // _INTL twins only
  std::uint32_t Markup = 0;  // bit 1 << field: "&", "<" or ">" in its forms
  std::uint32_t Lost = 0;    // bit 1 << field: a byte without ASCII form
  char FreqBytes[8] = {};  // the frequency without spaces inside it
  char CommentBytes[kCommentRoom] = {};
  // The forms that are not the values' own bytes; a record's values are cut
  // from one line of the export and the converter's tables, far shorter.
  char FormBytes[2048] = {};
};

// Makes the forms of the Values of a record that is kept (Ascii, Utf8,
// Markup, Lost).
void MakeStandardForms(TStandardRecord& record);

// What the standard files carry from record to record: the band of the QSO
// before, its own or the one it took over; none after a frequency that is
// no number or in no band. Empty when a conversion starts.
struct TStandardCarried {
  const TBand* Band = nullptr;
};

// Maps qso into record, which is overwritten, so that one object serves
// every QSO of a conversion; written says whether the QSO goes into the
// files and what they hold where that is not the export's own value.
//
// Only valid ADIF is written: a QSO goes in when it has a call sign, a
// calendar date, a time from 0000 to 2359, a mode, and a band or a
// frequency. BAND is the band of the QSO's own frequency or, for a blank
// one, the band of the QSO before; FREQ is written when it is a number;
// GRIDSQUARE for a locator of 2, 4 or 6 characters; a manager's call goes
// into QSL_VIA; MODE and SUBMODE follow ADIF's enumerations.
void MapStandardRecord(const TQso& qso, TStandardCarried& carried,
                       TStandardRecord& record, TWritten& written);

}  // namespace pelkonv

#endif  // PELKONV_CONVERSION_TARGETS_ADIF_STANDARD_RECORD_H_

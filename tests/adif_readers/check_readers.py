"""Checks the standard ADIF files of the realistic export against pyqso's
ADIF reader and as XML:
    python3 check_readers.py EXPORT.txt EXPORT.adi EXPORT.adx expected.tsv

- the ADI holds only the bytes 32..126 and CR LF;
- pyqso keeps, of every QSO, every field it knows that the ADI writes;
- the ADX is well-formed XML with the same QSOs and fields as the ADI, and
  its NAME_INTL, QTH_INTL and COMMENT_INTL hold the export's own texts
  decoded from Windows-1250.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

from pyqso.adif import ADIF, AVAILABLE_FIELD_NAMES_ORDERED

export_path, adi_path, adx_path, table_path = sys.argv[1:]
failures = []


def expect(what, actual, wanted):
    if actual != wanted:
        failures.append(f"{what}: {actual!r}, expected {wanted!r}")


def adi_records(data):
    """The ADI's records as dictionaries, read by the fields' lengths."""
    text = data.decode("ascii")
    text = text[re.search("<EOH>", text, re.IGNORECASE).end():]
    records, record, at = [], {}, 0
    tag = re.compile(r"<([A-Za-z_]+)(?::(\d+))?>")
    while (m := tag.search(text, at)) is not None:
        name, length = m.group(1).upper(), m.group(2)
        at = m.end()
        if name == "EOR":
            records.append(record)
            record = {}
        else:
            record[name] = text[at:at + int(length)]
            at += int(length)
    return records


with open(adi_path, "rb") as f:
    adi = f.read()
outside = sorted({b for b in adi if not 32 <= b <= 126 and b not in b"\r\n"})
expect("ADI bytes outside 32..126, CR and LF", outside, [])
expect("ADI line ends", adi.count(b"\n"), adi.count(b"\r\n"))
ours = adi_records(adi)

with open(export_path, "rb") as f:
    lines = f.read().split(b"\r\n")[6:]
lines = [line for line in lines if line.strip()]
expect("QSOs in the ADI", len(ours), len(lines))

pyqso = ADIF().read(adi_path)
expect("QSOs pyqso read", len(pyqso), len(ours))
for i, (record, kept) in enumerate(zip(ours, pyqso), 1):
    for name in AVAILABLE_FIELD_NAMES_ORDERED:
        if name in record:
            expect(f"pyqso, QSO {i}, {name}", kept.get(name), record[name])

with open(table_path, encoding="utf-8") as f:
    rows = [line.rstrip("\n").split("\t") for line in f if
            line.strip() and not line.startswith("#")]
columns = rows.pop(0)

adx = ElementTree.parse(adx_path).getroot()
expect("ADX header ADIF_VER", adx.findtext("HEADER/ADIF_VER"), "3.1.4")
qsos = adx.findall("RECORDS/RECORD")
expect("QSOs in the ADX", len(qsos), len(ours))
for i, (qso, record, line, row) in enumerate(zip(qsos, ours, lines, rows), 1):
    fields = {child.tag: child.text for child in qso}
    ascii_fields = {k: v for k, v in fields.items() if not k.endswith("_INTL")}
    expect(f"ADX QSO {i}, fields beside the ADI's", ascii_fields, record)
    def original(first, last):
        return line[first - 1:last].decode("cp1250").strip()
    name = original(48, 57)
    qth = "" if line[58:60] == b"V." else original(59, 73)
    comment = row[columns.index("COMMENT_INTL")]
    for field, text in (("NAME_INTL", name), ("QTH_INTL", qth),
                        ("COMMENT_INTL", "" if comment == "-" else comment)):
        expect(f"ADX QSO {i}, {field}", fields.get(field), text or None)

if failures:
    print("\n".join(failures), file=sys.stderr)
    sys.exit(1)
print(f"pyqso kept every field it knows of {len(pyqso)} QSOs; "
      f"the ADX is XML with every text intact")

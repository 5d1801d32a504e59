// Reads the ADI file with adif-parser-ts and compares every record's QTH,
// QSL_VIA, QSLSDATE and COMMENT with the table of expected values, and its
// STATION_CALLSIGN with the station's call given:
//   node check_adi.js FILE.adi expected.tsv STATION_CALL
'use strict';
const fs = require('fs');
const { AdifParser } = require('adif-parser-ts');

const [adiPath, tablePath, stationCall] = process.argv.slice(2);
const rows = fs.readFileSync(tablePath, 'utf8').split('\n')
  .filter((line) => line !== '' && !line.startsWith('#'))
  .map((line) => line.split('\t'));
const columns = rows.shift();

const adif = AdifParser.parseAdi(fs.readFileSync(adiPath, 'latin1'));
const failures = [];
const expect = (what, actual, wanted) => {
  if (actual !== wanted) {
    failures.push(`${what}: ${JSON.stringify(actual)}, expected ${JSON.stringify(wanted)}`);
  }
};
for (const [field, wanted] of [['adif_ver', '3.1.4'], ['programid', 'Pelkonv']]) {
  expect(`header ${field}`, adif.header && adif.header[field], wanted);
}
expect('created_timestamp', adif.header && /^\d{8} \d{6}$/.test(adif.header.created_timestamp), true);
expect('records read', adif.records.length, rows.length);
rows.forEach((row, i) => {
  const record = adif.records[i] || {};
  ['CALL', 'QTH', 'QSL_VIA', 'QSLSDATE', 'COMMENT'].forEach((name) => {
    const wanted = row[columns.indexOf(name)];
    expect(`record ${i + 1} ${name}`, record[name.toLowerCase()],
           wanted === '-' ? undefined : wanted);
  });
  expect(`record ${i + 1} STATION_CALLSIGN`, record.station_callsign,
         stationCall);
});
if (failures.length > 0) {
  console.error(`adif-parser-ts: ${failures.join('\n')}`);
  process.exit(1);
}
console.log(`adif-parser-ts read ${adif.records.length} records as expected`);

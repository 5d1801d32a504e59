// Reads an ADI file with tcadif, which validates every field and rejects a
// record that is not valid ADIF, and checks that it takes the header and
// every record, and that there are as many records as expected:
//   node check_tcadif.js FILE.adi RECORDS
'use strict';
const fs = require('fs');
const Field = require('tcadif/lib/Field');
const Header = require('tcadif/lib/Header');
const QSO = require('tcadif/lib/QSO');

const [adiPath, expected] = process.argv.slice(2);
let text = fs.readFileSync(adiPath, 'latin1');
const failures = [];
let fields = [];
let records = 0;
let headers = 0;
for (;;) {
  const field = Field.parse(text);
  if (field === null) break;
  text = text.slice(field.bytesConsumed);
  if (field.fieldName !== 'EOH' && field.fieldName !== 'EOR') {
    fields.push(field.toEntry());
    continue;
  }
  const block = Object.fromEntries(fields);
  fields = [];
  try {
    if (field.fieldName === 'EOH') {
      ++headers;
      new Header(block);
    } else {
      ++records;
      new QSO(block);
    }
  } catch (error) {
    failures.push(`${field.fieldName === 'EOH' ? 'header' : `record ${records}`}: ` +
                  `${error.message} ${JSON.stringify(block)}`);
  }
}
if (headers !== 1) failures.push(`${headers} headers`);
if (fields.length !== 0) failures.push('fields after the last record');
if (records !== Number(expected)) {
  failures.push(`${records} records, expected ${expected}`);
}
if (failures.length > 0) {
  console.error(`tcadif, ${adiPath}:\n${failures.slice(0, 20).join('\n')}`);
  process.exit(1);
}
console.log(`tcadif took all ${records} records of ${adiPath}`);

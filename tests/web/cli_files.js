// What pelkonv-cli makes of an export, and the page's files compared with
// it: shared by the web page's tests.
'use strict';
const assert = require('node:assert/strict');
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const path = require('node:path');

// pelkonv-cli (cli) on a copy of exportPath in a folder of its own under
// work, run there with the bare name, as the page names the file, at the
// moment epoch: {files: {name: bytes}, summary, problems (standard error
// of -c)}.
function cliFiles(cli, work, epoch, exportPath, order, target, station = '') {
  const folder = fs.mkdtempSync(path.join(work, 'cli-'));
  const name = path.basename(exportPath);
  fs.copyFileSync(exportPath, path.join(folder, name));
  const options = ['-d', order, '-t', target];
  if (station) options.push('-s', station);
  const env = {...process.env, SOURCE_DATE_EPOCH: epoch};
  const check = spawnSync(cli, ['-c', ...options, name],
                          {cwd: folder, env});
  const run = spawnSync(cli, [...options, name], {cwd: folder, env});
  assert.equal(run.status, 0, run.stderr.toString());
  const files = {};
  for (const file of fs.readdirSync(folder)) {
    if (file !== name) files[file] = fs.readFileSync(path.join(folder, file));
  }
  return {files, summary: run.stdout.toString().trim(),
          problems: check.stderr};
}

// The page's files ({name: bytes}) are pelkonv-cli's, with the list of
// problems beside them when there were any.
function expectFiles(got, exportPath, expected, what = '') {
  const stem = path.basename(exportPath).replace(/\.[^.]*$/, '');
  const want = {...expected.files};
  if (expected.problems.length) want[`${stem}-problemy.txt`] = expected.problems;
  assert.deepEqual(Object.keys(got).sort(), Object.keys(want).sort(), what);
  for (const name of Object.keys(want)) {
    assert.ok(got[name].equals(want[name]), `${what} ${name} differs`);
  }
}

module.exports = {cliFiles, expectFiles};

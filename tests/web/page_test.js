// The web page in Debian's chromium, headless, driven by puppeteer-core:
// its downloads against pelkonv-cli's files, the question, the window's
// messages, the keyboard, the accessibility tree, the network, and
// screenshots. Run by tests/web/web_test, which says what the environment
// holds.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const {after, before, test} = require('node:test');
const puppeteer = require('puppeteer-core');
const {cliFiles, expectFiles} = require('./cli_files');

const pageFile = path.resolve(process.env.PELKONV_PAGE);
const cli = path.resolve(process.env.PELKONV_CLI);
const screenshots = process.env.PELKONV_SCREENSHOTS;
const source = path.resolve(__dirname, '../..');
const epoch = '1765800000';
const pageUrl = `file://${pageFile}?SOURCE_DATE_EPOCH=${epoch}`;
const orders = ['DD-MM-RR', 'MM-DD-RR', 'RR-MM-DD'];
const targets = ['dx4win', 'adif'];
const mmDdRr = path.join(__dirname, 'mm_dd_rr.txt');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pelkonv-web-'));
let browser;
// The page from a web server on this machine, as from any static server.
let server;
let servedUrl;

before(async () => {
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: fs.mkdtempSync(path.join(work, 'profile-')),
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic',
           '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const html = fs.readFileSync(pageFile);
  server = http.createServer((request, response) => {
    response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
    response.end(html);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  servedUrl = `http://127.0.0.1:${server.address().port}/index.html` +
              `?SOURCE_DATE_EPOCH=${epoch}`;
});

after(async () => {
  await browser.close();
  server.close();
  fs.rmSync(work, {recursive: true, force: true});
});

function runCli(exportPath, order, target, station = '') {
  return cliFiles(cli, work, epoch, exportPath, order, target, station);
}

// A page of its own (a tab), opened from the folder (or url), its
// downloads saved into a folder of their own.
async function openPage({width = 900, height = 800, scale = 1,
                         url = pageUrl} = {}) {
  const page = await browser.newPage();
  await page.setViewport({width, height, deviceScaleFactor: scale});
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.errors = errors;
  page.downloads = fs.mkdtempSync(path.join(work, 'downloads-'));
  const session = await browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', {
    behavior: 'allowAndName', downloadPath: page.downloads,
    eventsEnabled: true,
  });
  page.session = session;
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  return page;
}

// The id of the dialog open, once one is.
async function openDialog(page) {
  const handle = await page.waitForFunction(
      () => document.querySelector('dialog[open]')?.id);
  return handle.jsonValue();
}

async function dialogText(page, id) {
  return page.$eval(`#${id}-text`, (element) => element.textContent);
}

// The focused element's text.
function focused(page) {
  return page.evaluate(() => document.activeElement.textContent.trim());
}

async function closeBox(page) {
  await page.click('#box-ok');
  await page.waitForFunction(() => !document.querySelector('#box[open]'));
}

// Presses the question's button whose text is caption.
async function answer(page, caption) {
  const [button] = await page.$$(`xpath/.//div[@id="question-buttons"]` +
                                 `/button[normalize-space()="${caption}"]`);
  await button.click();
}

// Saves every download the page offers, one after another: {name: bytes}.
async function saveDownloads(page) {
  const files = {};
  // The list is shown once the summary box has closed, a moment after it.
  await page.waitForSelector('#result:not([hidden]) #downloads a');
  for (const link of await page.$$('#downloads a')) {
    let begun;
    const beginning = new Promise((resolve) => { begun = resolve; });
    const saved = new Promise((resolve, reject) => {
      let name = null;
      const timer = setTimeout(() => reject(new Error(
          `no download of ${name ?? 'a link'} completed`)), 30000);
      page.session.on('Browser.downloadWillBegin', (event) => {
        name = event.suggestedFilename;
        begun();
      });
      page.session.on('Browser.downloadProgress', (event) => {
        if (event.state !== 'completed' && event.state !== 'canceled') return;
        clearTimeout(timer);
        if (event.state === 'canceled') {
          reject(new Error(`the download of ${name} was cancelled`));
        } else {
          resolve({name, guid: event.guid});
        }
      });
    });
    // Chromium at times lets a click on a download link go by while the
    // one before is still being finished: clicked again until a download
    // begins.
    for (let tries = 0; tries < 10; ++tries) {
      await link.click();
      const started = await Promise.race([
        beginning.then(() => true),
        new Promise((resolve) => setTimeout(() => resolve(false), 2000))]);
      if (started) break;
    }
    try {
      const {name, guid} = await saved;
      files[name] = fs.readFileSync(path.join(page.downloads, guid));
    } finally {
      page.session.removeAllListeners('Browser.downloadWillBegin');
      page.session.removeAllListeners('Browser.downloadProgress');
    }
  }
  return files;
}

// Chooses the file, the order and the target, and presses Start.
async function start(page, exportPath, order, target, station = '') {
  await (await page.$('#source')).uploadFile(exportPath);
  await page.click(`input[name=order][value="${order}"]`);
  await page.click(`input[name=target][value="${target}"]`);
  if (target === 1) {
    await page.$eval('#station', (input, value) => { input.value = value; },
                     station);
  }
  await page.click('#start');
}

// The files a conversion offers after "Zapisz" (when asked) and the
// summary box, with the summary.
async function convertAndSave(page, exportPath, order, target, station) {
  await start(page, exportPath, order, target, station);
  let dialog = await openDialog(page);
  if (dialog === 'question') {
    await answer(page, 'Zapisz');
    await page.waitForFunction(() => !document.querySelector('#question[open]'));
    dialog = await openDialog(page);
  }
  assert.equal(dialog, 'box');
  const summary = await dialogText(page, 'box');
  await closeBox(page);
  return {summary, files: await saveDownloads(page)};
}

test('the examples and the readers\' exports give pelkonv-cli\'s bytes',
     async () => {
  const exports = [path.join(source, 'examples/eksport.txt'),
                   path.join(source, 'tests/adif_readers/eksport.txt'),
                   path.join(source, 'tests/adif_readers/awkward.txt'),
                   mmDdRr];
  const page = await openPage();
  for (const exportPath of exports) {
    for (let order = 0; order < orders.length; ++order) {
      for (let target = 0; target < targets.length; ++target) {
        const station = target === 1 ? 'SP9PKZ' : '';
        const what = `${exportPath} ${orders[order]} ${targets[target]}`;
        const expected =
            runCli(exportPath, orders[order], targets[target], station);
        const got =
            await convertAndSave(page, exportPath, order, target, station);
        assert.equal(got.summary, expected.summary, what);
        expectFiles(got.files, exportPath, expected);
      }
    }
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the question: each answer, Escape and the default button',
     async () => {
  const page = await openPage();
  const expectedUse = runCli(mmDdRr, 'MM-DD-RR', 'dx4win');
  // "Użyj MM-DD-RR", the default: converted again in that order, whose
  // radio button is checked.
  await start(page, mmDdRr, 0, 0);
  assert.equal(await openDialog(page), 'question');
  assert.equal(await focused(page), 'Użyj MM-DD-RR');
  assert.match(await dialogText(page, 'question'),
               /^Znaleziono 4 problemy w rekordach:\n4 daty nie istnieją/);
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.querySelector('#question[open]'));
  assert.equal(await openDialog(page), 'box');
  const summary = await dialogText(page, 'box');
  await closeBox(page);
  assert.equal(summary, expectedUse.summary);
  expectFiles(await saveDownloads(page), mmDdRr, expectedUse);
  assert.equal(await page.$eval('input[name=order]:checked', (r) => r.value),
               '1');

  // "Anuluj" and Escape: no files, no summary.
  for (const how of ['Anuluj', 'Escape']) {
    await start(page, mmDdRr, 0, 0);
    assert.equal(await openDialog(page), 'question');
    if (how === 'Escape') {
      await page.keyboard.press('Escape');
    } else {
      await answer(page, how);
    }
    await page.waitForFunction(() => !document.querySelector('dialog[open]'));
    assert.equal(await page.$eval('#result', (r) => r.hidden), true, how);
    assert.equal(await page.$$eval('#downloads a', (a) => a.length), 0, how);
  }

  // Without an order to offer, "Zapisz" is the default.
  await start(page, path.join(source, 'tests/adif_readers/awkward.txt'), 0, 0);
  assert.equal(await openDialog(page), 'question');
  assert.equal(await focused(page), 'Zapisz');
  await page.keyboard.press('Escape');

  // "Pokaż wszystkie…": every problem, filtered by kind, over the
  // question; Escape goes back to it.
  await start(page, path.join(source, 'tests/adif_readers/awkward.txt'), 0, 0);
  assert.equal(await openDialog(page), 'question');
  await answer(page, 'Pokaż wszystkie…');
  await page.waitForSelector('#problems[open] #problems-rows tr');
  const cli = runCli(path.join(source, 'tests/adif_readers/awkward.txt'),
                     'DD-MM-RR', 'dx4win');
  const lines = cli.problems.toString().split('\n')
      .filter((line) => line.startsWith('awkward.txt:'));
  const rows = await page.$$eval('#problems-rows tr', (trs) =>
    trs.map((tr) => [...tr.cells].map((td) => td.textContent)));
  assert.deepEqual(rows.map((row) => `awkward.txt:${row[0]}: ${row[2]}`),
                   lines);
  const kinds = await page.$$eval('#problems-kind option',
                                  (options) => options.map((o) => o.value));
  await page.select('#problems-kind', kinds[1]);
  await page.waitForFunction((count) =>
    document.querySelectorAll('#problems-rows tr').length < count,
  {}, rows.length);
  const kindNames = await page.$$eval('#problems-rows tr td:nth-child(2)',
                                      (tds) => tds.map((td) => td.textContent));
  assert.equal(new Set(kindNames).size, 1);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() =>
    !document.querySelector('#problems[open]') &&
    document.querySelector('#question[open]'));
  await page.keyboard.press('Escape');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('files that are no export: the window\'s messages, no files',
     async () => {
  const folder = fs.mkdtempSync(path.join(work, 'bad-'));
  const headerOnly = path.join(folder, 'naglowek.txt');
  fs.writeFileSync(headerOnly, fs.readFileSync(
      path.join(source, 'examples/eksport.txt')).subarray(0, 300)
      .toString('latin1').split('\r\n').slice(0, 6).join('\r\n') + '\r\n',
  'latin1');
  const empty = path.join(folder, 'pusty.txt');
  fs.writeFileSync(empty, '');
  const binary = path.join(folder, 'obraz.bin');
  const bytes = Buffer.alloc(1 << 20);
  for (let i = 0; i < bytes.length; ++i) bytes[i] = (i * 7919 + (i >> 8)) & 255;
  fs.writeFileSync(binary, bytes);
  // One line of 300 MB: read a slice at a time, only its first bytes kept.
  const long = path.join(folder, 'dlugi.txt');
  const descriptor = fs.openSync(long, 'w');
  const block = Buffer.alloc(1 << 20, 'A');
  for (let i = 0; i < 300; ++i) fs.writeSync(descriptor, block);
  fs.closeSync(descriptor);

  const page = await openPage();
  for (const file of [headerOnly, empty, binary, long]) {
    await start(page, file, 0, 0);
    assert.equal(await openDialog(page), 'box');
    assert.equal(await page.$eval('#box-caption', (c) => c.textContent), 'Błąd');
    assert.equal(await dialogText(page, 'box'),
                 `Plik "${path.basename(file)}" nie jest eksportem logu ` +
                 'Vardun: nie zawiera żadnego QSO!');
    await closeBox(page);
    assert.equal(await page.$$eval('#downloads a', (a) => a.length), 0);
  }
  // The worker's memory stayed small for the long line.
  const [worker] = page.workers();
  const heap = await worker.evaluate(async () =>
    (await converter).HEAPU8.length);
  assert.ok(heap <= 64 << 20, `${heap} bytes of WebAssembly memory`);

  // An export cut while it is read is a failure, thrown and caught in
  // the converter: its message, no files.
  const cut = await worker.evaluate(async () => {
    const module = await converter;
    const events = {progress() {}, outputSink: () => () => {}};
    const conversion = new module.Conversion(
        (offset, size) => new Uint8Array(offset < 500 ? Math.min(size, 500) : 0),
        1000, 'cut.txt', events);
    const result = conversion.convert(0, 0, '');
    conversion.delete();
    return result;
  });
  assert.equal(cut.error, 'Read beyond end of file.');
  assert.equal(cut.outputs, null);

  // "Przerwij" while the long line is read: no message, no files, and
  // the next conversion runs in a new worker.
  await start(page, long, 0, 0);
  await page.waitForSelector('#progress:not([hidden])');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'stop');
  await page.click('#stop');
  await page.waitForSelector('#progress', {hidden: true});
  assert.equal(await page.$('dialog[open]'), null);
  const expected = runCli(mmDdRr, 'MM-DD-RR', 'dx4win');
  const again = await convertAndSave(page, mmDdRr, 1, 0);
  assert.equal(again.summary, expected.summary);
  expectFiles(again.files, mmDdRr, expected);

  // No file chosen; a station's call that is none.
  await page.reload();
  await page.waitForSelector('html[data-ready]');
  await page.click('#start');
  assert.equal(await openDialog(page), 'box');
  assert.equal(await dialogText(page, 'box'), 'Brak pliku źródłowego!');
  await closeBox(page);
  await start(page, mmDdRr, 0, 1, '12345');
  assert.equal(await openDialog(page), 'box');
  assert.equal(await dialogText(page, 'box'),
               'Znak stacji "12345" nie jest znakiem wywoławczym!');
  await closeBox(page);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('the export is read once, its progress rising to its size',
     async () => {
  const page = await openPage();
  const [worker] = page.workers();
  const bytes = [...fs.readFileSync(path.join(source, 'examples/eksport.txt'))];
  const run = await worker.evaluate(async (bytes) => {
    const module = await converter;
    const file = new Uint8Array(bytes);
    let read = 0;
    const progress = [];
    const events = {
      progress: (position, max) => progress.push([position, max]),
      outputSink: () => () => {},
    };
    const conversion = new module.Conversion((offset, size) => {
      const slice = file.subarray(offset, offset + size);
      read += slice.length;
      return slice;
    }, file.length, 'eksport.txt', events);
    const result = conversion.convert(0, 0, '');
    conversion.delete();
    return {read, progress, summary: result.summary};
  }, bytes);
  assert.ok(run.summary, 'a conversion with files');
  assert.equal(run.read, bytes.length);
  assert.ok(run.progress.length >= 2);
  assert.deepEqual(run.progress.at(-1), [bytes.length, bytes.length]);
  for (let n = 1; n < run.progress.length; ++n) {
    assert.ok(run.progress[n][0] >= run.progress[n - 1][0], 'rising');
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('served by a web server: the outputs in files of the page\'s own, ' +
     'removed once their worker has gone', async () => {
  const page = await openPage({url: servedUrl});
  const folders = () => page.evaluate(async () => {
    const names = [];
    for await (const name of (await navigator.storage.getDirectory()).keys()) {
      names.push(name);
    }
    return names;
  });
  const exportPath = path.join(source, 'tests/adif_readers/awkward.txt');
  let saved;
  for (let target = 0; target < targets.length; ++target) {
    const station = target === 1 ? 'SP9PKZ' : '';
    const expected = runCli(exportPath, orders[0], targets[target], station);
    const got = await convertAndSave(page, exportPath, 0, target, station);
    assert.equal(got.summary, expected.summary);
    expectFiles(got.files, exportPath, expected);
    saved = Object.keys(got.files).length;
  }
  const [worker] = page.workers();
  assert.ok(await worker.evaluate(async () => (await outputFolder) !== null),
            'the outputs went to files');
  const [first, ...others] = await folders();
  assert.deepEqual(others, []);
  // Those of the last conversion alone: the files of the one before are
  // removed when another starts.
  assert.equal(await page.evaluate(async (name) => {
    const folder = await (await navigator.storage.getDirectory())
        .getDirectoryHandle(name);
    let files = 0;
    for await (const _ of folder.keys()) ++files;
    return files;
  }, first), saved);
  // A new page's worker removes the folder of the one that has gone.
  await page.reload();
  await page.waitForSelector('html[data-ready]');
  await page.waitForFunction(async (gone) => {
    const names = [];
    for await (const name of (await navigator.storage.getDirectory()).keys()) {
      names.push(name);
    }
    return names.length === 1 && names[0] !== gone;
  }, {polling: 100, timeout: 10000}, first);

  // A write refused (the page's quota full): the rest of the output is
  // kept in memory, and none of it is lost.
  const [next] = page.workers();
  const kept = await next.evaluate(async () => {
    const written = [];
    const place = outputPlace({
      handle: {getFile: async () => new Blob(written)},
      access: {
        write(bytes) {
          if (written.length === 2) {
            throw new DOMException('full', 'QuotaExceededError');
          }
          written.push(bytes.slice());
          return bytes.length;
        },
        truncate(size) {
          if (size !== 4) throw new Error(`truncated to ${size}`);
        },
        close() {},
      },
    });
    for (const text of ['ab', 'cd', 'ef', 'gh']) {
      place.take(new TextEncoder().encode(text));
    }
    place.close();
    return (await place.blob()).text();
  });
  assert.equal(kept, 'abcdefgh');
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('"Przerwij" served: the stopped conversion\'s files leave the page\'s ' +
     'storage at once', async () => {
  // An export large enough to be stopped while it is converted.
  const sample = fs.readFileSync(path.join(source, 'examples/eksport.txt'),
                                 'latin1').split('\r\n');
  const records = sample.slice(6).filter((line) => line.length > 0);
  const big = path.join(fs.mkdtempSync(path.join(work, 'big-')), 'duzy.txt');
  const descriptor = fs.openSync(big, 'w');
  fs.writeSync(descriptor, sample.slice(0, 6).join('\r\n') + '\r\n', null,
               'latin1');
  const block = Array(2000).fill(records.join('\r\n')).join('\r\n') +
                '\r\n';
  for (let i = 0; i < 40; ++i) fs.writeSync(descriptor, block, null, 'latin1');
  fs.closeSync(descriptor);

  const page = await openPage({url: servedUrl});
  const stored = () => page.evaluate(async () => {
    const files = [];
    const root = await navigator.storage.getDirectory();
    for await (const [name, folder] of root.entries()) {
      for await (const file of folder.keys()) files.push(`${name}/${file}`);
    }
    return files;
  });
  await start(page, big, 0, 0);
  await page.waitForFunction(() => document.getElementById('progress-bar')
      .value > 0, {polling: 20});
  assert.notDeepEqual(await stored(), [], 'the outputs are being written');
  await page.click('#stop');
  // Gone as soon as the stopped worker has let go of them (a second or
  // two on a busy machine), and before the next conversion starts, which
  // leaves only its own files.
  await page.waitForFunction(async () => {
    const root = await navigator.storage.getDirectory();
    for await (const [, folder] of root.entries()) {
      for await (const _ of folder.keys()) return false;
    }
    return true;
  }, {polling: 100, timeout: 10000});
  await start(page, big, 0, 0);
  await page.waitForFunction(() => document.getElementById('progress-bar')
      .value > 0, {polling: 20});
  await page.click('#stop');
  const exportPath = path.join(source, 'tests/adif_readers/awkward.txt');
  const expected = runCli(exportPath, orders[0], targets[0]);
  const got = await convertAndSave(page, exportPath, 0, 0);
  expectFiles(got.files, exportPath, expected);
  assert.equal((await stored()).length, Object.keys(got.files).length);
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('a file gone after it was chosen: the window\'s "not found", no files',
     async () => {
  const page = await openPage();
  const gone = path.join(fs.mkdtempSync(path.join(work, 'gone-')),
                         'eksport.txt');
  fs.copyFileSync(mmDdRr, gone);
  await (await page.$('#source')).uploadFile(gone);
  // The browser has taken the file's size (else it reads as empty).
  assert.equal(await page.$eval('#source', (input) => input.files[0].size),
               fs.statSync(gone).size);
  fs.rmSync(gone);
  await page.click('#start');
  assert.equal(await openDialog(page), 'box');
  assert.equal(await page.$eval('#box-caption', (c) => c.textContent), 'Błąd');
  assert.equal(await dialogText(page, 'box'),
               'Plik "eksport.txt" nie został znaleziony!');
  await closeBox(page);
  assert.ok(await page.$eval('#progress', (progress) => progress.hidden));
  assert.equal(await page.$$eval('#downloads a', (a) => a.length), 0);
  const expected = runCli(mmDdRr, 'MM-DD-RR', 'dx4win');
  const again = await convertAndSave(page, mmDdRr, 1, 0);
  assert.equal(again.summary, expected.summary);
  expectFiles(again.files, mmDdRr, expected);
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The worker's functions that the converter calls, each made to throw
// once in the worker before Start: what the page then reports.
const kFailingCalls = [
  {what: 'the read, the file gone while read',
   failing: () => {
     const read = FileReaderSync.prototype.readAsArrayBuffer;
     let reads = 0;
     FileReaderSync.prototype.readAsArrayBuffer = function(blob) {
       if (++reads === 2) throw new DOMException('gone', 'NotFoundError');
       return read.call(this, reads === 1 ? blob.slice(0, 100) : blob);
     };
   },
   text: 'Plik "mm_dd_rr.txt" nie został znaleziony!'},
  {what: 'the read, the file unreadable',
   failing: () => {
     const read = FileReaderSync.prototype.readAsArrayBuffer;
     let reads = 0;
     FileReaderSync.prototype.readAsArrayBuffer = function(blob) {
       if (++reads === 1) {
         throw new DOMException('The requested file could not be read',
                                'NotReadableError');
       }
       return read.call(this, blob);
     };
   },
   text: 'Cannot open file mm_dd_rr.txt.'},
  {what: 'the progress',
   failing: () => {
     const post = self.postMessage;
     let thrown = false;
     self.postMessage = (message, ...rest) => {
       if (message.type === 'progress' && !thrown) {
         thrown = true;
         throw new TypeError('no progress');
       }
       return post(message, ...rest);
     };
   },
   text: 'TypeError: no progress.'},
  {what: 'an output',
   failing: () => {
     const place = self.outputPlace;
     self.outputPlace = () => {
       self.outputPlace = place;
       return {
         take() { throw new RangeError('no output'); },
         close() {},
         blob: async () => new Blob([]),
       };
     };
   },
   text: 'RangeError: no output.'},
  {what: 'the saved list of problems', question: true,
   failing: () => {
     const open = self.openOutputs;
     self.openOutputs = async (count) => {
       if (count !== 1) return open(count);
       self.openOutputs = open;
       return [{
         take() { throw new RangeError('no list'); },
         close() {},
         blob: async () => new Blob([]),
       }];
     };
   },
   text: 'RangeError: no list.'},
];

test('a failure in the worker\'s functions: the general error report at ' +
     'once, then a new conversion', async () => {
  for (const call of kFailingCalls) {
    const page = await openPage();
    const [worker] = page.workers();
    await worker.evaluate(call.failing);
    await start(page, mmDdRr, 0, 0);
    if (call.question) {
      assert.equal(await openDialog(page), 'question');
      await answer(page, 'Zapisz');
    }
    await page.waitForSelector('#box[open]', {timeout: 1000});
    assert.equal(await page.$eval('#box-caption', (c) => c.textContent),
                 'Pelkonv', call.what);
    assert.equal(await dialogText(page, 'box'), call.text, call.what);
    await closeBox(page);
    assert.equal(await page.$$eval('#downloads a', (a) => a.length), 0);
    const expected = runCli(mmDdRr, 'MM-DD-RR', 'dx4win');
    const again = await convertAndSave(page, mmDdRr, 1, 0);
    assert.equal(again.summary, expected.summary, call.what);
    assert.deepEqual(page.errors, []);
    await page.close();
  }
  // A JavaScript error that does unwind the converter's frames ends the
  // conversion at once, as a failure of the worker's.
  const page = await openPage();
  const [worker] = page.workers();
  const thrown = await worker.evaluate(async () => {
    const module = await converter;
    const events = {progress() {}, outputSink: () => () => {}};
    const conversion = new module.Conversion(() => {
      throw new Error('unguarded');
    }, 1000, 'x.txt', events);
    const start = performance.now();
    try {
      conversion.convert(0, 0, '');
      return null;
    } catch (error) {
      return performance.now() - start;
    }
  });
  assert.notEqual(thrown, null);
  assert.ok(thrown < 1000, `${thrown} ms`);
  await page.close();
});

test('keyboard only: Tab order, Enter and Escape through a conversion',
     async () => {
  const page = await openPage();
  const order = [];
  for (let i = 0; i < 5; ++i) {
    await page.keyboard.press('Tab');
    order.push(await page.evaluate(() => {
      const e = document.activeElement;
      return e.id || `${e.name}=${e.value}`;
    }));
  }
  // The station's call is greyed out for DX4WIN.
  assert.deepEqual(order, ['source', 'start', 'info', 'order=0', 'target=0']);
  await page.focus('#source');
  // The file chooser opened from the keyboard.
  const choosing = page.waitForFileChooser();
  await page.evaluate(() => 0);  // the chooser is caught from here on
  await page.keyboard.press(' ');
  const chooser = await choosing;
  await chooser.accept([mmDdRr]);
  // The other programs' target, with the station's call, by keys alone.
  for (let i = 0; i < 4; ++i) await page.keyboard.press('Tab');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'station');
  await page.keyboard.type('sp9pkz');
  await page.keyboard.press('Enter');
  assert.equal(await openDialog(page), 'question');
  await page.keyboard.press('Enter');  // "Użyj MM-DD-RR"
  await page.waitForFunction(() => !document.querySelector('#question[open]'));
  assert.equal(await openDialog(page), 'box');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => !document.querySelector('dialog[open]'));
  assert.equal(await page.evaluate(() => document.activeElement.textContent),
               'mm_dd_rr.adi');
  const expected = runCli(mmDdRr, 'MM-DD-RR', 'adif', 'sp9pkz');
  expectFiles(await saveDownloads(page), mmDdRr, expected);
  // Info, closed by Escape.
  await page.focus('#info');
  await page.keyboard.press('Enter');
  assert.equal(await openDialog(page), 'box');
  assert.match(await dialogText(page, 'box'), /^Program ten służy/);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => !document.querySelector('dialog[open]'));
  assert.deepEqual(page.errors, []);
  await page.close();
});

test('200 % zoom: the question at its top, the problems window\'s frame ' +
     'in view, its table by Tab and arrows', async () => {
  const page = await openPage({width: 450, height: 350, scale: 2});
  const awkward = path.join(source, 'tests/adif_readers/awkward.txt');
  await start(page, awkward, 0, 0);
  assert.equal(await openDialog(page), 'question');
  assert.equal(await page.$eval('#question', (box) => box.scrollTop), 0);
  assert.ok(await page.$eval('#question-caption', (caption) =>
    caption.getBoundingClientRect().top >= 0));
  await answer(page, 'Pokaż wszystkie…');
  await page.waitForSelector('#problems[open] #problems-rows tr');
  // Only the rows scroll: at their end the kind box, the header, the pager
  // and the buttons are all still on the screen.
  await page.$eval('#problems-frame', (frame) => {
    frame.scrollTop = frame.scrollHeight;
  });
  const outside = await page.evaluate(() => ['problems-kind',
    'problems-previous', 'problems-page', 'problems-save', 'problems-close']
      .map((id) => document.getElementById(id))
      .concat([document.querySelector('#problems-table th')])
      .filter((element) => {
        const box = element.getBoundingClientRect();
        return box.top < 0 || box.bottom > window.innerHeight;
      }).map((element) => element.id || element.textContent));
  assert.deepEqual(outside, []);
  // Tab from the kind box to the table, named as the window's; its rows by
  // the arrows.
  await page.focus('#problems-kind');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id),
               'problems-table');
  const focusedRow = () => page.evaluate(() =>
    [...document.querySelectorAll('#problems-rows tr')]
        .indexOf(document.activeElement));
  await page.keyboard.press('ArrowDown');
  assert.equal(await focusedRow(), 0);
  await page.keyboard.press('ArrowDown');
  assert.equal(await focusedRow(), 1);
  await page.keyboard.press('End');
  assert.equal(await focusedRow(),
               await page.$$eval('#problems-rows tr', (rows) => rows.length - 1));
  const nodes = await accessibleNodes(page);
  assert.ok(nodes.some((node) => node.role === 'table' &&
                                 node.name === 'Problemy'));
  await page.keyboard.press('Escape');
  await answer(page, 'Zapisz');
  assert.equal(await openDialog(page), 'box');
  await closeBox(page);
  await page.waitForSelector('#downloads a');
  // Sizes as the system shows them.
  for (const size of await page.$$eval('#downloads li', (items) =>
    items.map((item) => item.lastChild.textContent))) {
    assert.match(size, /^ \(\d+(,\d)?\u00a0(B|KB|MB)\)$/);
  }
  assert.deepEqual(page.errors, []);
  await page.close();
});

// The accessibility tree's nodes with a role and a name.
async function accessibleNodes(page) {
  const session = await page.createCDPSession();
  const {nodes} = await session.send('Accessibility.getFullAXTree');
  await session.detach();
  return nodes.filter((node) => !node.ignored).map((node) => ({
    role: node.role?.value, name: node.name?.value?.replace(/\s+/g, ' '),
  }));
}

test('the accessibility tree names the controls as the window does',
     async () => {
  const page = await openPage();
  const nodes = await accessibleNodes(page);
  const has = (role, name) => assert.ok(
      nodes.some((node) => node.role === role && node.name === name),
      `${role} "${name}"`);
  has('button', 'Plik źródłowy');
  has('button', 'Start');
  has('button', 'Info');
  has('group', 'Format daty');
  for (const name of orders) has('radio', name);
  has('group', 'Program docelowy');
  has('radio', 'DX4WIN');
  has('radio', 'Inne programy (ADIF 3: .adi i .adx)');
  has('textbox', 'Znak stacji:');
  await start(page, mmDdRr, 0, 0);
  assert.equal(await openDialog(page), 'question');
  const asked = await accessibleNodes(page);
  assert.ok(asked.some((node) => node.role === 'alertdialog' &&
                                 node.name === 'Uwaga'));
  for (const name of ['Użyj MM-DD-RR', 'Zapisz', 'Pokaż wszystkie…', 'Anuluj']) {
    assert.ok(asked.some((node) => node.role === 'button' && node.name === name),
              name);
  }
  await page.keyboard.press('Escape');
  await page.close();
});

test('nothing is requested after the page has loaded', async () => {
  const page = await browser.newPage();
  const session = await page.createCDPSession();
  await session.send('Network.enable');
  let loaded = false;
  const requests = [];
  session.on('Network.requestWillBeSent', (event) => {
    if (loaded) requests.push(event.request.url);
  });
  page.downloads = fs.mkdtempSync(path.join(work, 'downloads-'));
  page.session = await browser.target().createCDPSession();
  await page.session.send('Browser.setDownloadBehavior', {
    behavior: 'allowAndName', downloadPath: page.downloads,
    eventsEnabled: true,
  });
  await page.goto(pageUrl);
  await page.waitForSelector('html[data-ready]');
  loaded = true;
  await convertAndSave(page, mmDdRr, 1, 1, '');
  // The page's own script may connect nowhere either: the policy stops
  // it before it is a request.
  const blocked = await page.evaluate(() =>
    fetch('https://example.invalid/').then(() => false, () => true));
  assert.ok(blocked);
  // Object URLs of the page's own Blobs (the worker, the downloads) are
  // no requests that leave the machine.
  assert.deepEqual(requests.filter((url) => !url.startsWith('blob:') &&
                                            !url.startsWith('data:')), []);
  await page.close();
});

test('screenshots: light and dark, 200 % zoom, 360 px wide', async () => {
  if (!screenshots) return;
  fs.mkdirSync(screenshots, {recursive: true});
  const views = [
    {name: 'light_100', width: 900, height: 700, scale: 1},
    {name: 'dark_100', width: 900, height: 700, scale: 1, dark: true},
    // 200 % zoom: half as many CSS pixels, each drawn twice as large.
    {name: 'light_200', width: 450, height: 350, scale: 2},
    {name: 'dark_200', width: 450, height: 350, scale: 2, dark: true},
    {name: 'phone_360', width: 360, height: 740, scale: 2},
  ];
  for (const view of views) {
    const page = await openPage(view);
    await page.emulateMediaFeatures([{name: 'prefers-color-scheme',
                                      value: view.dark ? 'dark' : 'light'}]);
    await (await page.$('#source')).uploadFile(mmDdRr);
    await page.screenshot({path: path.join(screenshots, `${view.name}.png`),
                           fullPage: true});
    await page.click('#start');
    assert.equal(await openDialog(page), 'question');
    await page.screenshot({
      path: path.join(screenshots, `${view.name}_question.png`)});
    // No control wider than the screen.
    const overflow = await page.evaluate(() =>
      document.documentElement.scrollWidth > window.innerWidth);
    assert.equal(overflow, false, view.name);
    await answer(page, 'Pokaż wszystkie…');
    await page.waitForSelector('#problems[open] #problems-rows tr');
    await page.screenshot({
      path: path.join(screenshots, `${view.name}_problems.png`)});
    await page.keyboard.press('Escape');
    await answer(page, 'Zapisz');
    assert.equal(await openDialog(page), 'box');
    await closeBox(page);
    await page.waitForSelector('#downloads a');
    await page.screenshot({
      path: path.join(screenshots, `${view.name}_files.png`), fullPage: true});
    await page.close();
  }
});

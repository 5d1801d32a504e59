// The web page's table of conversions in the three browser engines, each
// opened from its folder and served: Debian's chromium and firefox-esr
// driven by puppeteer-core (Chrome's protocol, WebDriver BiDi), WebKitGTK
// by selenium-webdriver through WebKitWebDriver (under Xvfb). The
// downloads' bytes against pelkonv-cli's. The engines run beside each
// other. Run by tests/web/web_test.
'use strict';
const assert = require('node:assert/strict');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const {after, before, test} = require('node:test');
const {cliFiles, expectFiles} = require('./cli_files');
const {engines, waitFor} = require('./engines');

const pageFile = path.resolve(process.env.PELKONV_PAGE);
const cli = path.resolve(process.env.PELKONV_CLI);
const source = path.resolve(__dirname, '../..');
const epoch = '1765800000';
const orders = ['DD-MM-RR', 'MM-DD-RR', 'RR-MM-DD'];
const targets = ['dx4win', 'adif'];
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pelkonv-engines-'));
const kEngines = engines(work);

// The exports converted in every order and for every target.
const kExports = [
  'examples/eksport.txt',
  'tests/adif_readers/eksport.txt',
  'tests/adif_readers/awkward.txt',
  'tests/web/mm_dd_rr.txt',
].map((name) => path.join(source, name));

let server;
let servedUrl;

before(async () => {
  const html = fs.readFileSync(pageFile);
  server = http.createServer((request, response) => {
    response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
    response.end(html);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  servedUrl = `http://127.0.0.1:${server.address().port}/index.html` +
              `?SOURCE_DATE_EPOCH=${epoch}`;
});

after(() => {
  server.close();
  fs.rmSync(work, {recursive: true, force: true});
});

// Opens the page, ready, with every Blob it offers kept for the test.
async function openPage(engine, url) {
  await engine.open(url);
  await waitFor(engine, () => document.documentElement.dataset.ready);
  await engine.evaluate(() => {
    const create = URL.createObjectURL;
    self.offered = new Map();
    URL.createObjectURL = (blob) => {
      const url = create.call(URL, blob);
      self.offered.set(url, blob);
      return url;
    };
  });
}

// Converts exportPath in order for target, answers "Zapisz" when asked,
// closes the summary: {summary, files: {name: bytes}}.
async function convertAndSave(engine, exportPath, order, target, station) {
  await engine.upload(exportPath);
  await engine.evaluate((order, target, station) => {
    document.querySelector(`input[name=order][value="${order}"]`).click();
    document.querySelector(`input[name=target][value="${target}"]`).click();
    document.getElementById('station').value = station;
    document.getElementById('start').click();
  }, order, target, station);
  const open = () => document.querySelector('dialog[open]')?.id;
  if (await waitFor(engine, open) === 'question') {
    await engine.evaluate(() => [...document.querySelectorAll(
        '#question-buttons button')].find((button) =>
      button.textContent === 'Zapisz').click());
    await waitFor(engine, () =>
      document.querySelector('dialog[open]')?.id === 'box');
  }
  const summary = await engine.evaluate(() => {
    const text = document.getElementById('box-text').textContent;
    document.getElementById('box-ok').click();
    return text;
  });
  await waitFor(engine, () =>
    document.querySelector('#result:not([hidden]) #downloads a') !== null);
  const offered = await engine.evaluate(() => Promise.all(
      [...document.querySelectorAll('#downloads a')].map((link) =>
        new Promise((resolve, reject) => {
          const reader = new FileReader();
          reader.onload = () => resolve(
              [link.download, reader.result.replace(/^[^,]*,/, '')]);
          reader.onerror = () => reject(reader.error);
          reader.readAsDataURL(self.offered.get(link.href));
        }))));
  const files = {};
  for (const [name, base64] of offered) {
    files[name] = Buffer.from(base64, 'base64');
  }
  return {summary, files};
}

// The page's keyboard, shared with the window where both have the
// behaviour: each case a file chosen and steps, [what, argument]: focus
// (a selector), press (a key), click (a question's button by its
// caption), dialog (the dialog open then: question, problems, box, or
// none), top (that dialog shown from its top), focused (the focused
// element's text), downloads (their number).
const kKeyboard = [
  {name: 'Enter on a date order\'s radio button starts the conversion',
   file: 'tests/web/mm_dd_rr.txt',
   steps: [['focus', 'input[name=order][value="0"]'], ['press', 'Enter'],
           ['dialog', 'question'], ['press', 'Enter'], ['dialog', 'box'],
           ['press', 'Enter'], ['dialog', 'none'], ['downloads', 2]]},
  {name: 'Enter on a target\'s radio button starts the conversion',
   file: 'tests/web/mm_dd_rr.txt',
   steps: [['focus', 'input[name=target][value="0"]'], ['press', 'Enter'],
           ['dialog', 'question'], ['top', 'question'],
           ['focused', 'Użyj MM-DD-RR'],
           ['press', 'Escape'], ['dialog', 'none'], ['downloads', 0]]},
  {name: 'the list closed by Escape gives the focus back to "Pokaż ' +
         'wszystkie…", where Enter opens it again',
   file: 'tests/adif_readers/awkward.txt',
   steps: [['focus', '#start'], ['press', 'Enter'], ['dialog', 'question'],
           ['click', 'Pokaż wszystkie…'], ['dialog', 'problems'],
           ['press', 'Escape'], ['dialog', 'question'],
           ['focused', 'Pokaż wszystkie…'], ['press', 'Enter'],
           ['dialog', 'problems'], ['press', 'Escape'],
           ['dialog', 'question'], ['press', 'Escape'], ['dialog', 'none']]},
];

// Runs a keyboard case on engine's page, opened and ready.
async function runKeyboard(engine, keyboardCase) {
  await engine.evaluate(() => {
    document.querySelector('input[name=order][value="0"]').click();
    document.querySelector('input[name=target][value="0"]').click();
  });
  await engine.upload(path.join(source, keyboardCase.file));
  for (const [what, argument] of keyboardCase.steps) {
    const step = `${keyboardCase.name}: ${what} ${argument}`;
    switch (what) {
      case 'focus':
        await engine.evaluate((selector) =>
          document.querySelector(selector).focus(), argument);
        break;
      case 'press':
        await engine.press(argument);
        break;
      case 'click':
        await engine.evaluate((caption) => [...document.querySelectorAll(
            '#question-buttons button')].find((button) =>
          button.textContent === caption).click(), argument);
        break;
      case 'dialog':
        await waitFor(engine, (id) => (document.querySelector(
            '#problems[open]') ?? document.querySelector('dialog[open]'))
            ?.id === id || (id === 'none' &&
                            !document.querySelector('dialog[open]')),
        argument).catch(() => assert.fail(step));
        break;
      case 'top':
        await waitFor(engine, (id) =>
          document.getElementById(id).scrollTop === 0, argument)
            .catch(() => assert.fail(step));
        break;
      case 'focused':
        assert.equal(await engine.evaluate(() =>
          document.activeElement.textContent.trim()), argument, step);
        break;
      case 'downloads':
        if (argument > 0) {
          await waitFor(engine, () =>
            document.querySelector('#result:not([hidden])') !== null);
        }
        assert.equal(await engine.evaluate(() =>
          document.querySelectorAll('#downloads a').length), argument, step);
        break;
    }
  }
}

// A file deleted after it was chosen: the window's "not found", naming it,
// in every engine (Firefox names the read's error differently).
async function convertGone(engine) {
  const gone = path.join(fs.mkdtempSync(path.join(work, 'gone-')),
                         'eksport.txt');
  fs.copyFileSync(path.join(source, 'tests/web/mm_dd_rr.txt'), gone);
  await engine.upload(gone);
  // The browser has taken the file's size (else it reads as empty).
  await waitFor(engine, () =>
    document.getElementById('source').files[0]?.size > 0);
  fs.rmSync(gone);
  await engine.evaluate(() => document.getElementById('start').click());
  await waitFor(engine, () =>
    document.querySelector('dialog[open]')?.id === 'box');
  return engine.evaluate(() => {
    const text = document.getElementById('box-text').textContent;
    document.getElementById('box-ok').click();
    return text;
  });
}

test('every engine, from a folder and served, gives pelkonv-cli\'s bytes ' +
     'and has the page\'s keyboard',
     {concurrency: kEngines.length}, async (t) => {
  const ways = [['from its folder', `file://${pageFile}?SOURCE_DATE_EPOCH=${epoch}`],
                ['served', () => servedUrl]];
  await Promise.all(kEngines.map((kind) => t.test(kind.name, async () => {
    const engine = await kind.make();
    try {
      for (const [way, url] of ways) {
        await openPage(engine, typeof url === 'function' ? url() : url);
        for (const exportPath of kExports) {
          for (let order = 0; order < orders.length; ++order) {
            for (let target = 0; target < targets.length; ++target) {
              const station = target === 1 ? 'SP9PKZ' : '';
              const what = `${kind.name} ${way}: ${path.basename(exportPath)} ` +
                           `${orders[order]} ${targets[target]}`;
              const expected = cliFiles(cli, work, epoch, exportPath,
                                        orders[order], targets[target],
                                        station);
              const got = await convertAndSave(engine, exportPath, order,
                                               target, station);
              assert.equal(got.summary, expected.summary, what);
              expectFiles(got.files, exportPath, expected, what);
            }
          }
        }
        for (const keyboardCase of kKeyboard) {
          await runKeyboard(engine, keyboardCase);
        }
        assert.equal(await convertGone(engine),
                     'Plik "eksport.txt" nie został znaleziony!',
                     `${kind.name} ${way}: a file gone`);
      }
    } finally {
      await engine.close();
    }
  })));
});

// bench/web's measurements: node bench/web_bench.js PAGE CLI EXPORT RUNS
'use strict';
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const [pageFile, cli, exportPath, runsText] = process.argv.slice(2);
const runs = Number(runsText);
const targets = ['dx4win', 'adif'];
const median = (values) =>
  [...values].sort((a, b) => a - b)[Math.floor((values.length - 1) / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(1);

// pelkonv-cli, its outputs beside the export: the median time, and the
// outputs' size.
function cliRun(target) {
  const name = path.basename(exportPath);
  const times = [];
  let outputs = 0;
  for (let run = 0; run < runs; ++run) {
    const start = process.hrtime.bigint();
    const result = spawnSync(cli, ['-t', target, exportPath],
                             {stdio: 'ignore'});
    times.push(Number(process.hrtime.bigint() - start) / 1e9);
    if (result.status !== 0) throw new Error(`pelkonv-cli: ${result.status}`);
  }
  const dir = path.dirname(exportPath);
  const stem = name.replace(/\.[^.]*$/, '');
  for (const file of [`${stem}.adi`, `${stem}.adx`, 'qsl_manager.txt']) {
    if (target === 'dx4win' && file.endsWith('.adx')) continue;
    outputs += fs.statSync(path.join(dir, file)).size;
  }
  return {time: median(times), outputs};
}

// The page opened from url: from the folder its outputs go to Blobs, from
// a web server to files of the page's own (web/output_files.js).
async function pageRun(browser, url, target) {
  const times = [];
  const parts = [];  // the worker's own timings, in seconds
  let memory = null;
  for (let run = 0; run < runs; ++run) {
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForSelector('html[data-ready]');
    await (await page.$('#source')).uploadFile(exportPath);
    await page.click(`input[name=target][value="${target}"]`);
    const start = process.hrtime.bigint();
    await page.click('#start');
    const open = () => page.waitForFunction(
        () => document.querySelector('dialog[open]')?.id, {polling: 'mutation'})
        .then((handle) => handle.jsonValue());
    if (await open() === 'question') {
      await page.$$eval('#question-buttons button', (buttons) =>
        buttons.find((b) => b.textContent === 'Zapisz').click());
      await page.waitForFunction(
          () => document.querySelector('#box[open]'), {polling: 'mutation'});
    }
    times.push(Number(process.hrtime.bigint() - start) / 1e9);
    await page.click('#box-ok');
    await page.waitForSelector('#downloads a');
    const [worker] = page.workers();
    parts.push(await worker.evaluate(() => self.timings));
    const session = worker.client;
    const heap = await session.send('Runtime.getHeapUsage');
    const wasm = await worker.evaluate(async () =>
      (await converter).HEAPU8.length);
    const inFiles = await worker.evaluate(async () =>
      (await outputFolder) !== null);
    // The files to save, with the list of problems: Blobs in memory or
    // files on disk.
    const saved = await page.$$eval('#downloads a', (links) =>
      links.map((a) => Number(a.nextSibling.textContent.match(/\d+/)[0]))
          .reduce((a, b) => a + b, 0));
    memory = {wasm, heap: heap.usedSize, inFiles,
              blobs: inFiles ? 0 : saved, files: inFiles ? saved : 0};
    await page.close();
  }
  const part = (name) => median(parts.map((p) => p[name] / 1000));
  return {time: median(times), memory, read: part('read'),
          handOver: part('handOver'), all: part('all')};
}

(async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'pelkonv-profile-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic',
           '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  const html = fs.readFileSync(pageFile);
  const server = http.createServer((request, response) => {
    response.writeHead(200, {'Content-Type': 'text/html; charset=utf-8'});
    response.end(html);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const ways = [
    ['from its folder', `file://${pageFile}`],
    ['from a web server', `http://127.0.0.1:${server.address().port}/`],
  ];
  const size = fs.statSync(exportPath).size;
  console.log(`export: ${mb(size)} MB; median of ${runs} runs`);
  for (let target = 0; target < targets.length; ++target) {
    const line = cliRun(targets[target]);
    for (const [way, url] of ways) {
      const web = await pageRun(browser, url, target);
      const used = web.memory.wasm + web.memory.heap + web.memory.blobs;
      console.log(
          `${targets[target]}, page ${way}: pelkonv-cli ` +
          `${line.time.toFixed(2)} s, page ${web.time.toFixed(2)} s, ratio ` +
          `${(web.time / line.time).toFixed(2)} (at most 2.5); page memory ` +
          `${mb(used)} MB (WebAssembly ${mb(web.memory.wasm)}, worker heap ` +
          `${mb(web.memory.heap)}, Blobs ${mb(web.memory.blobs)}) against ` +
          `outputs ${mb(line.outputs)} MB + 64 MB` +
          (web.memory.inFiles
            ? `; files to save on disk ${mb(web.memory.files)} MB` : ''));
      console.log(
          `  in the worker: ${web.all.toFixed(2)} s, of which reading the ` +
          `file ${web.read.toFixed(2)} s, handing over the outputs ` +
          `${web.handOver.toFixed(2)} s, converting ` +
          `${(web.all - web.read - web.handOver).toFixed(2)} s`);
    }
  }
  server.close();
  await browser.close();
  fs.rmSync(profile, {recursive: true, force: true});
})().catch((error) => {
  console.error(error);
  process.exit(1);
});

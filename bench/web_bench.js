// bench/web's measurements: node bench/web_bench.js PAGE CLI EXPORT RUNS
// in each engine of tests/web/engines.js.
'use strict';
const {spawnSync} = require('node:child_process');
const fs = require('node:fs');
const http = require('node:http');
const os = require('node:os');
const path = require('node:path');
const {engines, waitFor} =
    require(path.join(__dirname, '../tests/web/engines'));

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

// The page opened from url in engine: the median time from Start until
// the summary (the question answered "Zapisz" at once); in Chromium also
// the worker's own timings and the page's memory (from the folder its
// outputs go to Blobs, from a web server to files of the page's own,
// web/output_files.js).
async function pageRun(engine, url, target, inChromium) {
  const times = [];
  const parts = [];  // the worker's own timings, in seconds
  let memory = null;
  for (let run = 0; run < runs; ++run) {
    await engine.open(url);
    await waitFor(engine, () => document.documentElement.dataset.ready);
    await engine.upload(exportPath);
    await engine.evaluate((target) => document.querySelector(
        `input[name=target][value="${target}"]`).click(), target);
    const start = process.hrtime.bigint();
    await engine.evaluate(() => document.getElementById('start').click());
    const open = () => document.querySelector('dialog[open]')?.id;
    if (await waitFor(engine, open) === 'question') {
      await engine.evaluate(() => [...document.querySelectorAll(
          '#question-buttons button')].find((button) =>
        button.textContent === 'Zapisz').click());
      await waitFor(engine, () =>
        document.querySelector('#box[open]') !== null);
    }
    times.push(Number(process.hrtime.bigint() - start) / 1e9);
    await engine.evaluate(() => document.getElementById('box-ok').click());
    await waitFor(engine, () =>
      document.querySelector('#downloads a') !== null);
    if (inChromium) {
      const [worker] = engine.page.workers();
      parts.push(await worker.evaluate(() => self.timings));
      const heap = await worker.client.send('Runtime.getHeapUsage');
      const wasm = await worker.evaluate(async () =>
        (await converter).HEAPU8.length);
      const inFiles = await worker.evaluate(async () =>
        (await outputFolder) !== null);
      memory = {wasm, heap: heap.usedSize, inFiles,
                blobs: inFiles ? 0 : line.outputs};
    }
  }
  const part = (name) => median(parts.map((p) => p[name] / 1000));
  return {time: median(times), memory,
          parts: parts.length ? {read: part('read'), handOver: part('handOver'),
                                 all: part('all')} : null};
}

let line;  // pelkonv-cli's run of the target measured

(async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'pelkonv-bench-'));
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
  const lines = targets.map((target) => cliRun(target));
  for (const kind of engines(work)) {
    const engine = await kind.make();
    try {
      for (let target = 0; target < targets.length; ++target) {
        line = lines[target];
        for (const [way, url] of ways) {
          const web = await pageRun(engine, url, target,
                                    kind.name === 'Chromium');
          console.log(
              `${kind.name}, ${targets[target]}, page ${way}: pelkonv-cli ` +
              `${line.time.toFixed(2)} s, page ${web.time.toFixed(2)} s, ` +
              `ratio ${(web.time / line.time).toFixed(2)} (at most 2.5)`);
          if (web.memory) {
            const used = web.memory.wasm + web.memory.heap + web.memory.blobs;
            console.log(
                `  page memory ${mb(used)} MB (WebAssembly ` +
                `${mb(web.memory.wasm)}, worker heap ${mb(web.memory.heap)}, ` +
                `Blobs ${mb(web.memory.blobs)}) against outputs ` +
                `${mb(line.outputs)} MB + 64 MB` +
                (web.memory.inFiles ? '; the files to save on disk' : ''));
          }
          if (web.parts) {
            console.log(
                `  in the worker: ${web.parts.all.toFixed(2)} s, of which ` +
                `reading the file ${web.parts.read.toFixed(2)} s, handing ` +
                `over the outputs ${web.parts.handOver.toFixed(2)} s, ` +
                `converting ${(web.parts.all - web.parts.read -
                               web.parts.handOver).toFixed(2)} s`);
          }
        }
      }
    } finally {
      await engine.close();
    }
  }
  server.close();
  fs.rmSync(work, {recursive: true, force: true});
})().catch((error) => {
  console.error(error);
  process.exit(1);
});

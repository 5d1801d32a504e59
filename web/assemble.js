// Puts the page together: web/index.html with the style, the page's
// script and the worker (the converter's WebAssembly and script,
// output_files.js, then worker.js) inside,
// and a Content-Security-Policy that lets only these run and nothing
// connect anywhere.
//   node web/assemble.js CONVERTER.js OUT.html
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [converterPath, outPath] = process.argv.slice(2);
const web = __dirname;
const read = (name) => fs.readFileSync(path.join(web, name), 'utf8');

const style = read('page.css');
const script = read('page.js');
// The converter's WebAssembly (beside its script) as base64, which the
// worker decodes and hands to the converter: no fetch, which the policy
// would refuse, not even of a data: URL.
const wasm = fs.readFileSync(converterPath.replace(/\.js$/, '.wasm'))
    .toString('base64');
const worker = `const kConverterWasm = '${wasm}';\n` +
               fs.readFileSync(converterPath, 'utf8') + '\n' +
               read('output_files.js') + '\n' + read('worker.js');
for (const [name, text] of [['style', style], ['script', script],
                            ['worker', worker]]) {
  if (/<\/(script|style)/i.test(text)) {
    throw new Error(`${name} holds a closing tag`);
  }
}
const hash = (text) => {
  const digest = crypto.createHash('sha256').update(text, 'utf8');
  return `'sha256-${digest.digest('base64')}'`;
};
const csp = [
  "default-src 'none'",
  `script-src ${hash(script)} 'wasm-unsafe-eval'`,
  'worker-src blob:',
  `style-src ${hash(style)}`,
  "connect-src 'none'",
  // The page's icon is none, given as data: so that the browser asks
  // for no /favicon.ico.
  'img-src data:',
  "base-uri 'none'",
  "form-action 'none'",
].join('; ');

// Replaced by function, so that "$" in the texts stays as it is.
const page = read('index.html')
    .replace('@CSP@', () => csp)
    .replace('@STYLE@', () => style)
    .replace('@WORKER@', () => worker)
    .replace('@SCRIPT@', () => script);
fs.mkdirSync(path.dirname(outPath), {recursive: true});
fs.writeFileSync(outPath, page);

// The page's worker, after the converter's script (PelkonvConverter): it
// converts the file the page sends, reading it a slice at a time, and
// posts back the progress, the result with each output as a Blob, pages
// of problems and the saved list of them.
'use strict';
// SOURCE_DATE_EPOCH, when the page was opened with it (see page.js), is
// the converter's environment, as it is the command line's.
const converter = PelkonvConverter({
  preRun: [(module) => {
    if (self.sourceDateEpoch !== null) {
      module.ENV.SOURCE_DATE_EPOCH = self.sourceDateEpoch;
    }
  }],
});
const reader = new FileReaderSync();
// The last conversion's milliseconds, in all and in reading the file and in
// handing over the outputs, for bench/web.
self.timings = null;
const kReadSize = 16 << 20;
let conversion = null;

function convert(module, message) {
  if (conversion) conversion.delete();
  const file = message.file;
  const parts = [];
  const timings = {all: 0, read: 0, handOver: 0};
  const events = {
    progress(position, max) {
      postMessage({type: 'progress', position, max});
    },
    // Each buffer copied out of the WebAssembly memory as it fills.
    outputSink(index) {
      parts[index] = [];
      return function take(bytes) {
        const start = performance.now();
        parts[index].push(new Blob([bytes]));
        timings.handOver += performance.now() - start;
      };
    },
  };
  // The file read 16 MB at a time: each read of a File costs a round trip
  // to the browser, far more than the converter's smaller reads.
  let cached = new Uint8Array(0);
  let cachedAt = 0;
  const read = (offset, size) => {
    if (offset < cachedAt || offset + size > cachedAt + cached.length) {
      const start = performance.now();
      cachedAt = offset;
      cached = new Uint8Array(reader.readAsArrayBuffer(
          file.slice(offset, offset + Math.max(size, kReadSize))));
      timings.read += performance.now() - start;
    }
    return cached.subarray(offset - cachedAt, offset - cachedAt + size);
  };
  const start = performance.now();
  conversion = new module.Conversion(read, file.size, file.name, events);
  const result = conversion.convert(message.order, message.target,
                                    message.station);
  if (result.outputs) {
    result.blobs = result.outputs.map(
        (name, index) => new Blob(parts[index],
                                  {type: 'application/octet-stream'}));
  }
  timings.all = performance.now() - start;
  self.timings = timings;
  return result;
}

onmessage = async (event) => {
  const module = await converter;
  const message = event.data;
  switch (message.type) {
    case 'texts':
      postMessage({type: 'texts', texts: module.windowTexts()});
      break;
    case 'convert':
      postMessage({type: 'result', result: convert(module, message)});
      break;
    case 'problems':
      postMessage({type: 'problems', id: message.id,
                   rows: conversion.problems(message.first, message.count,
                                             message.kind)});
      break;
    case 'problemList': {
      const pieces = [];
      conversion.writeProblemList((bytes) => pieces.push(new Blob([bytes])));
      postMessage({type: 'problemList',
                   blob: new Blob(pieces, {type: 'text/plain'})});
      break;
    }
  }
};

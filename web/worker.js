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
const kReadSize = 8 << 20;
let conversion = null;

function convert(module, message) {
  if (conversion) conversion.delete();
  const file = message.file;
  const parts = [];
  const events = {
    progress(position, max) {
      postMessage({type: 'progress', position, max});
    },
    // Each buffer copied out of the WebAssembly memory as it fills.
    outputSink(index) {
      parts[index] = [];
      return function take(bytes) {
        parts[index].push(new Blob([bytes]));
      };
    },
  };
  // The file read 8 MB at a time: each read of a File costs a round trip
  // to the browser, far more than the converter's smaller reads.
  let cached = new Uint8Array(0);
  let cachedAt = 0;
  const read = (offset, size) => {
    if (offset < cachedAt || offset + size > cachedAt + cached.length) {
      cachedAt = offset;
      cached = new Uint8Array(reader.readAsArrayBuffer(
          file.slice(offset, offset + Math.max(size, kReadSize))));
    }
    return cached.subarray(offset - cachedAt, offset - cachedAt + size);
  };
  conversion = new module.Conversion(read, file.size, file.name, events);
  const result = conversion.convert(message.order, message.target,
                                    message.station);
  if (result.outputs) {
    result.blobs = result.outputs.map(
        (name, index) => new Blob(parts[index],
                                  {type: 'application/octet-stream'}));
  }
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

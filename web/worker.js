// The page's worker, after the converter's script (PelkonvConverter) and
// output_files.js: it converts the file the page sends, reading it a slice
// at a time, and posts back the progress, the result with each output as
// a Blob, pages of problems and the saved list of them.
'use strict';
// SOURCE_DATE_EPOCH, when the page was opened with it (see page.js), is
// the converter's environment, as it is the command line's.
const converter = PelkonvConverter({
  wasmBinary: Uint8Array.from(atob(kConverterWasm), (c) => c.charCodeAt(0)),
  preRun: [(module) => {
    if (self.sourceDateEpoch !== null) {
      module.ENV.SOURCE_DATE_EPOCH = self.sourceDateEpoch;
    }
  }],
});
const reader = new FileReaderSync();
// Whether this worker can read a Blob at all: WebKit's worker of a page
// opened from a folder reads none, and there the page reads the file and
// hands its bytes over.
const readsBlobs = (() => {
  try {
    reader.readAsArrayBuffer(new Blob(['?']));
    return true;
  } catch {
    return false;
  }
})();
// The last conversion's milliseconds, in all and in reading the file and in
// handing over the outputs, for bench/web.
self.timings = null;
const kReadSize = 16 << 20;
let conversion = null;

// function as the converter calls it: an error it throws is returned as
// its text ("NotFoundError: ...") instead of unwinding the converter's
// WebAssembly frames, and thrown there as the converter's own exception.
function guarded(function_) {
  return (...args) => {
    try {
      return function_(...args);
    } catch (error) {
      return `${error?.name || 'Error'}: ${error?.message ?? error}`;
    }
  };
}

async function convert(module, message) {
  if (conversion) conversion.delete();
  conversion = null;
  const file = message.file;
  const timings = {all: 0, read: 0, handOver: 0};
  const start = performance.now();
  await removeOutputFiles();
  const outputs = await openOutputs(module.outputCount(message.target));
  const events = {
    progress: guarded((position, max) => {
      postMessage({type: 'progress', position, max});
    }),
    // Each buffer handed to its output's place as it fills.
    outputSink: guarded((index) => guarded((bytes) => {
      const start = performance.now();
      outputs[index].take(bytes);
      timings.handOver += performance.now() - start;
    })),
  };
  // The file read 16 MB at a time: each read of a File costs a round trip
  // to the browser, far more than the converter's smaller reads.
  let cached = new Uint8Array(0);
  let cachedAt = 0;
  const read = guarded(message.bytes || message.failure ? (offset, size) => {
    // The file as the page read it (or the name of the error that
    // stopped it).
    if (message.failure) throw new DOMException('', message.failure);
    const bytes = new Uint8Array(message.bytes);
    return bytes.subarray(offset, offset + size);
  } : (offset, size) => {
    // A read of no bytes (whether the file is still there) reads too.
    if (offset < cachedAt ||
        offset + Math.max(size, 1) > cachedAt + cached.length) {
      const start = performance.now();
      cachedAt = offset;
      cached = new Uint8Array(reader.readAsArrayBuffer(
          file.slice(offset, offset + Math.max(size, kReadSize))));
      timings.read += performance.now() - start;
    }
    return cached.subarray(offset - cachedAt, offset - cachedAt + size);
  });
  let result;
  try {
    conversion = new module.Conversion(read, file.size, file.name, events);
    result = conversion.convert(message.order, message.target,
                                message.station);
  } finally {
    for (const output of outputs) output.close();
  }
  if (result.outputs) {
    result.blobs = await Promise.all(outputs.map(
        (output) => output.blob('application/octet-stream')));
  }
  timings.all = performance.now() - start;
  self.timings = timings;
  return result;
}

onmessage = async (event) => {
  try {
    await answer(event.data);
  } catch (error) {
    // A failure of the browser's (a file gone since it was chosen): the page
    // reports it as it does an error of the worker's, and starts another.
    postMessage({type: 'failed', message: String(error.message || error)});
  }
};

async function answer(message) {
  const module = await converter;
  switch (message.type) {
    case 'texts':
      postMessage({type: 'texts', texts: module.windowTexts(), readsBlobs});
      break;
    case 'convert':
      postMessage({type: 'result', result: await convert(module, message)});
      break;
    case 'problems':
      postMessage({type: 'problems', id: message.id,
                   rows: conversion.problems(message.first, message.count,
                                             message.kind)});
      break;
    case 'problemList': {
      const [list] = await openOutputs(1);
      let failure;
      try {
        failure = conversion.writeProblemList(
            guarded((bytes) => list.take(bytes)));
      } finally {
        list.close();
      }
      if (failure !== null) throw new Error(failure);
      postMessage({type: 'problemList', blob: await list.blob('text/plain')});
      break;
    }
  }
}

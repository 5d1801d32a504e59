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
      return (bytes) => parts[index].push(new Blob([bytes]));
    },
  };
  const read = (offset, size) =>
    new Uint8Array(reader.readAsArrayBuffer(file.slice(offset, offset + size)));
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

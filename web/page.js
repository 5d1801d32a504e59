// The page: the main window's controls, the converter in a worker, the
// window's boxes and question as dialogs, the outputs as downloads.
'use strict';
(() => {
const $ = (id) => document.getElementById(id);
// The page opened as index.html?SOURCE_DATE_EPOCH=SECONDS makes its files
// at that moment, as the command line does with the variable, so that
// they can be made again byte for byte.
const sourceDateEpoch =
    new URLSearchParams(location.search).get('SOURCE_DATE_EPOCH');
const workerUrl = URL.createObjectURL(new Blob(
    [`self.sourceDateEpoch = ${JSON.stringify(sourceDateEpoch)};\n`,
     $('worker-code').textContent], {type: 'text/javascript'}));

let worker = null;
let replies = new Map();  // reply type -> resolve
let texts = null;
let busy = false;
let links = [];           // object URLs of the downloads shown

// The worker -----------------------------------------------------------------

// The folder of the worker's files in the page's storage, if it has any
// (web/output_files.js): named here, so that the page can remove a
// stopped worker's files before the next conversion starts.
let outputFolder = null;
let folderRemoved = Promise.resolve();

function newFolderName() {
  const bytes = crypto.getRandomValues(new Uint8Array(16));
  return 'pelkonv-' +
         Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('');
}

function startWorker() {
  outputFolder = newFolderName();
  worker = new Worker(workerUrl, {name: outputFolder});
  worker.onmessage = (event) => {
    const message = event.data;
    if (message.type === 'progress') {
      const bar = $('progress-bar');
      bar.max = Math.max(message.max, 1);
      bar.value = message.position;
      return;
    }
    if (message.type === 'failed') {
      failed(message.message);
      return;
    }
    const resolve = replies.get(message.type);
    replies.delete(message.type);
    if (resolve) resolve(message);
  };
  worker.onerror = (event) => {
    event.preventDefault();
    failed(event.message);
  };
}

// The worker failed with message: every request waiting is answered with
// the general error report, and another worker takes its place.
function failed(message) {
  const waiting = replies;
  replies = new Map();
  restartWorker();
  // The general error report's text: a full stop after a message that
  // ends in a character ordered after it.
  let text = message || 'Error';
  if (text.charCodeAt(text.length - 1) > 0x2e) text += '.';
  for (const resolve of waiting.values()) {
    resolve({type: 'failed', result: {error: text}});
  }
}

function restartWorker() {
  worker.terminate();
  folderRemoved = removeFolder(outputFolder);
  startWorker();
}

// Removes the folder name from the page's storage, tried again while the
// worker that has just ended still holds its files (up to 10 s).
async function removeFolder(name) {
  let root;
  try {
    root = await navigator.storage.getDirectory();
  } catch {
    return;  // no storage: the outputs were in memory
  }
  for (let tries = 0; tries < 200; ++tries) {
    try {
      await root.removeEntry(name, {recursive: true});
      return;
    } catch (error) {
      if (error.name === 'NotFoundError') return;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
}

// Sends message and waits for the worker's reply of type replyType.
function request(message, replyType, transfer = []) {
  return new Promise((resolve) => {
    replies.set(replyType, resolve);
    worker.postMessage(message, transfer);
  });
}

// Whether the worker reads the file itself (see worker.js's readsBlobs);
// where it cannot, the file is read here, whole, and its bytes handed
// over (or the name of the error that stopped the read).
let workerReadsFiles = true;

async function fileForWorker(file) {
  if (workerReadsFiles) return {message: {file}, transfer: []};
  try {
    const bytes = await file.arrayBuffer();
    return {message: {file, bytes}, transfer: [bytes]};
  } catch (error) {
    return {message: {file, failure: error.name || 'NotReadableError'},
            transfer: []};
  }
}

// Texts ----------------------------------------------------------------------

// Puts text into element, each word with a dash in it (a date "12-31-05",
// an order "DD-MM-RR", a range "(0000–2359)") kept on one line.
function setText(element, text) {
  element.textContent = '';
  text.split(/(\S*\S[-–]\S+)/).forEach((piece, n) => {
    if (n % 2 === 0) {
      element.append(piece);
      return;
    }
    const word = document.createElement('span');
    word.className = 'word';
    word.textContent = piece;
    element.append(word);
  });
}

// A count as the converter writes one: "11 053" (here with a space that
// does not break).
function grouped(count) {
  return String(count).replace(/\B(?=(\d{3})+(?!\d))/g, '\u00a0');
}

// A file's size as the system shows one: "816 B", "12,5 KB", "1,2 MB".
function sizeText(bytes) {
  const units = ['B', 'KB', 'MB', 'GB'];
  let unit = 0;
  let size = bytes;
  while (size >= 1024 && unit < units.length - 1) {
    size /= 1024;
    ++unit;
  }
  const shown = unit === 0 ? String(size)
                           : size.toFixed(1).replace('.', ',');
  return `${shown}\u00a0${units[unit]}`;
}

// Boxes ----------------------------------------------------------------------

// A caption with its Alt letter after "&", as the window writes them, put
// into button: the letter underlined and its access key.
function setCaption(button, caption) {
  button.textContent = '';
  const at = caption.indexOf('&');
  if (at < 0) {
    button.textContent = caption;
    return;
  }
  const letter = caption[at + 1];
  const underlined = document.createElement('u');
  underlined.textContent = letter;
  button.append(caption.slice(0, at), underlined, caption.slice(at + 2));
  button.accessKey = letter.toLowerCase();
}

// The window's message box: caption, text and OK; resolves when closed.
function messageBox(text, caption) {
  const box = $('box');
  $('box-caption').textContent = caption;
  setText($('box-text'), text.replace(/\r/g, ''));
  return new Promise((resolve) => {
    const close = () => {
      $('box-ok').onclick = null;
      box.onclose = null;
      if (box.open) box.close();
      resolve();
    };
    $('box-ok').onclick = close;
    box.onclose = close;
    box.showModal();
    $('box-ok').focus();
  });
}

// The question before the files are handed over: resolves to 'use',
// 'save' or 'cancel' (also Escape).
function question(result, conversionName) {
  const box = $('question');
  const buttons = $('question-buttons');
  $('question-caption').textContent = result.questionCaption;
  setText($('question-text'), result.question);
  buttons.textContent = '';
  return new Promise((resolve) => {
    const answer = (value) => {
      box.oncancel = null;
      box.close();
      resolve(value);
    };
    const add = (caption, action) => {
      const button = document.createElement('button');
      button.type = 'button';
      setCaption(button, caption);
      button.onclick = action;
      buttons.append(button);
      return button;
    };
    const use = result.useCaption !== null
        ? add(result.useCaption, () => answer('use')) : null;
    const save = add(result.saveCaption, () => answer('save'));
    const showAll = add('Pokaż &wszystkie…',
                        () => showProblems(result, conversionName, showAll));
    add(result.cancelCaption, () => answer('cancel'));
    box.oncancel = (event) => {
      event.preventDefault();
      answer('cancel');
    };
    box.showModal();
    (use || save).classList.add('default');
    // Opened at its top, the caption and the counts in sight, however
    // little of it the screen holds.
    // (WebKit scrolls to the button showModal focused after this script,
    // hence once more at the next frame.)
    (use || save).focus({preventScroll: true});
    box.scrollTop = 0;
    requestAnimationFrame(() => { box.scrollTop = 0; });
  });
}

// The problems window --------------------------------------------------------

const kPageRows = 100;
let problemsState = null;

function stem(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

// The problems window over the question, opened by its button opener.
async function showProblems(result, name, opener) {
  const box = $('problems');
  $('problems-caption').textContent = 'Problemy w pliku ' + name;
  const kinds = $('problems-kind');
  kinds.textContent = '';
  kinds.add(new Option('Rodzaj: wszystkie', '-1'));
  for (const kind of result.kinds) {
    kinds.add(new Option(kind.counted, String(kind.kind)));
  }
  problemsState = {first: 0, kind: -1, total: result.problems, result, name};
  kinds.onchange = () => {
    const kind = Number(kinds.value);
    const found = result.kinds.find((k) => k.kind === kind);
    problemsState.kind = kind;
    problemsState.total = found ? found.count : result.problems;
    problemsState.first = 0;
    showProblemPage();
  };
  box.oncancel = (event) => {
    event.preventDefault();
    closeProblems();
  };
  problemsOpener = opener;
  box.showModal();
  await showProblemPage();
  kinds.focus();
}

async function showProblemPage() {
  const state = problemsState;
  const reply = await request({type: 'problems', first: state.first,
                               count: kPageRows, kind: state.kind},
                              'problems');
  const rows = $('problems-rows');
  rows.textContent = '';
  for (const problem of reply.rows) {
    const row = rows.insertRow();
    row.tabIndex = -1;
    row.insertCell().textContent = String(problem.line);
    row.insertCell().textContent = problem.name;
    setText(row.insertCell(), problem.text);
  }
  $('problems-frame').scrollTop = 0;
  const last = Math.min(state.first + kPageRows, state.total);
  $('problems-page').textContent =
      `${grouped(state.total ? state.first + 1 : 0)}–${grouped(last)} z ` +
      grouped(state.total);
  $('problems-previous').disabled = state.first === 0;
  $('problems-next').disabled = last >= state.total;
}

$('problems-previous').onclick = () => {
  problemsState.first = Math.max(0, problemsState.first - kPageRows);
  showProblemPage();
};
$('problems-next').onclick = () => {
  problemsState.first += kPageRows;
  showProblemPage();
};
$('problems-close').onclick = () => closeProblems();

// Closed (Escape, "Zamknij"), the problems window gives the focus back to
// "Pokaż wszystkie…", where Enter opens it again, in every engine.
let problemsOpener = null;
function closeProblems() {
  $('problems').close();
  problemsOpener.focus();
}
// The table's rows by the arrows (and Home, End), once the table has the
// focus from Tab.
$('problems-table').addEventListener('keydown', (event) => {
  const rows = [...$('problems-rows').rows];
  if (!rows.length) return;
  const at = rows.indexOf(document.activeElement);
  const to = {
    ArrowDown: at < 0 ? 0 : Math.min(at + 1, rows.length - 1),
    ArrowUp: at < 0 ? 0 : Math.max(at - 1, 0),
    Home: 0,
    End: rows.length - 1,
  }[event.key];
  if (to === undefined) return;
  event.preventDefault();
  rows[to].focus();
});
$('problems-save').onclick = async () => {
  const blob = await problemList();
  if (blob) download(blob, stem(problemsState.name) + '-problemy.txt');
};

// The saved list of problems as a Blob, or null when making it failed
// (told in the general error report).
async function problemList() {
  const reply = await request({type: 'problemList'}, 'problemList');
  if (reply.type !== 'failed') return reply.blob;
  await messageBox(reply.result.error, texts.failureCaption);
  return null;
}

function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// The conversion -------------------------------------------------------------

function chosen(name) {
  return Number(document.querySelector(`input[name=${name}]:checked`).value);
}

function clearResult() {
  for (const url of links) URL.revokeObjectURL(url);
  links = [];
  $('downloads').textContent = '';
  $('result-summary').textContent = '';
  $('result').hidden = true;
}

async function convert(order, again) {
  const file = $('source').files[0];
  const target = chosen('target');
  busy = true;
  $('progress-bar').value = 0;
  $('progress').hidden = false;
  $('start').disabled = true;
  $('stop').focus();
  await folderRemoved;
  const given = await fileForWorker(file);
  const reply = await request({type: 'convert', ...given.message, order,
                               target, station: $('station').value},
                              'result', given.transfer);
  $('progress').hidden = true;
  $('start').disabled = false;
  busy = false;
  if (reply.type === 'cancelled') return;
  const result = reply.result;
  if (result.error) {
    await messageBox(result.error, texts.failureCaption);
    return;
  }
  for (const message of result.messages) {
    await messageBox(message.text, message.caption);
  }
  if (!result.outputs) {
    if (result.messages.length && target === 1 &&
        result.messages[0].text.startsWith('Znak stacji')) {
      $('station').focus();
    }
    return;
  }
  if (result.question) {
    const answer = await question(result, file.name);
    if (answer === 'cancel') return;
    if (answer === 'use') {
      if (!again) return;
      document.querySelector(
          `input[name=order][value="${result.useOrder}"]`).checked = true;
      await convert(result.useOrder, false);
      return;
    }
  }
  let listBlob = null;
  if (result.problems > 0) {
    listBlob = await problemList();
    if (!listBlob) return;
  }
  await messageBox(result.summary.text, result.summary.caption);
  showDownloads(result, listBlob, file.name);
}

function showDownloads(result, listBlob, name) {
  const list = $('downloads');
  const add = (blob, fileName) => {
    const url = URL.createObjectURL(blob);
    links.push(url);
    const link = document.createElement('a');
    link.href = url;
    link.download = fileName;
    link.textContent = fileName;
    const item = document.createElement('li');
    item.append(link, ` (${sizeText(blob.size)})`);
    list.append(item);
  };
  result.outputs.forEach((fileName, index) =>
    add(result.blobs[index], fileName));
  if (listBlob) add(listBlob, stem(name) + '-problemy.txt');
  $('result-summary').textContent = result.summary.text;
  $('result').hidden = false;
  list.querySelector('a').focus();
}

async function start() {
  if (busy) return;
  clearResult();
  if (!$('source').files.length) {
    await messageBox(texts.noSource, texts.errorCaption);
    $('source').focus();
    return;
  }
  await convert(chosen('order'), true);
}

// The controls ---------------------------------------------------------------

function showSource() {
  const file = $('source').files[0];
  $('source-name').textContent = file ? file.name : '';
}

function targetChanged() {
  const other = chosen('target') === 1;
  $('station').disabled = !other;
  $('station-label').classList.toggle('disabled', !other);
}

$('form').onsubmit = (event) => {
  event.preventDefault();
  start();
};
// Enter starts from any field, as in the window.
$('form').addEventListener('keydown', (event) => {
  if (event.key !== 'Enter' || event.target.tagName !== 'INPUT' ||
      event.target.type === 'file') {
    return;
  }
  event.preventDefault();
  start();
});
$('source').onchange = showSource;
for (const radio of document.querySelectorAll('input[name=target]')) {
  radio.onchange = targetChanged;
}
$('info').onclick = () => messageBox(texts.info, texts.infoCaption);
$('stop').onclick = () => {
  const waiting = replies;
  replies = new Map();
  restartWorker();
  for (const resolve of waiting.values()) resolve({type: 'cancelled'});
};

// A file dropped anywhere on the page is the one to convert.
document.addEventListener('dragover', (event) => {
  event.preventDefault();
  document.body.classList.add('dragging');
});
document.addEventListener('dragleave', (event) => {
  if (event.relatedTarget === null) {
    document.body.classList.remove('dragging');
  }
});
document.addEventListener('drop', (event) => {
  event.preventDefault();
  document.body.classList.remove('dragging');
  if (busy || !event.dataTransfer.files.length) return;
  const files = new DataTransfer();
  files.items.add(event.dataTransfer.files[0]);
  $('source').files = files.files;
  showSource();
});

startWorker();
targetChanged();
showSource();
request({type: 'texts'}, 'texts').then((reply) => {
  texts = reply.texts;
  workerReadsFiles = reply.readsBlobs;
  document.documentElement.dataset.ready = 'true';
});
})();

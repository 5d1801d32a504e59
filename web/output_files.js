// Where the worker puts the outputs it is handed: files in the origin's
// private file system where the page has one (served over https or from
// localhost; not opened from a folder), else Blobs. A file is written
// through a synchronous access handle as each buffer comes, as a program
// writes a file, while a Blob is a copy of the buffer in new memory: for
// the outputs of a large export, that copy takes longer than converting.
//
// Each worker keeps its files in a folder of its own, named by the page
// (the worker's name) and as a lock that the worker holds for as long as
// it lives. The page removes a stopped worker's folder itself (page.js); a
// worker starting removes the folders whose lock is free, those of
// workers that have gone (a tab closed), so that copies of a log do not
// stay in the browser.
'use strict';
const kOutputFolderPrefix = 'pelkonv-';

// Removes the folder name of root, which a worker that has just ended may
// still hold open for a moment: tried every 50 ms, up to a second.
async function removeFolder(root, name) {
  for (let tries = 0; tries < 20; ++tries) {
    try {
      await root.removeEntry(name, {recursive: true});
      return;
    } catch (error) {
      if (error.name === 'NotFoundError') return;
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
}

// This worker's folder, or null where there is none.
const outputFolder = (async () => {
  try {
    const root = await navigator.storage.getDirectory();
    const name = self.name;
    await new Promise((held) => {
      navigator.locks.request(name, () => {
        held();
        return new Promise(() => {});  // until the worker ends
      });
    });
    const entries = [];
    for await (const entry of root.keys()) entries.push(entry);
    for (const entry of entries) {
      if (!entry.startsWith(kOutputFolderPrefix) || entry === name) continue;
      await navigator.locks.request(entry, {ifAvailable: true}, (lock) =>
        lock && removeFolder(root, entry));
    }
    return await root.getDirectoryHandle(name, {create: true});
  } catch {
    return null;
  }
})();

let outputFilesMade = 0;  // each file of the folder named by its number

// Places for count outputs, each with take(Uint8Array) for the
// converter's buffers, close() when the converter is done and blob(type)
// for the whole output; each a new file of the folder, when there is one.
async function openOutputs(count) {
  const folder = await outputFolder;
  const files = [];
  try {
    while (folder && files.length < count) {
      const name = String(++outputFilesMade);
      const handle = await folder.getFileHandle(name, {create: true});
      files.push({handle, access: await handle.createSyncAccessHandle()});
    }
  } catch {
    for (const file of files) file.access.close();
    files.length = 0;
  }
  return Array.from({length: count}, (_, n) => outputPlace(files[n]));
}

// Removes the folder's files: those of earlier conversions, whose outputs
// the page has dropped by the time another starts.
async function removeOutputFiles() {
  const folder = await outputFolder;
  if (!folder) return;
  const names = [];
  for await (const name of folder.keys()) names.push(name);
  for (const name of names) {
    await folder.removeEntry(name).catch(() => {});
  }
}

// One output: written to file while it can be, the rest kept as Blobs. A
// write that fails (the browser's quota for the page full) leaves the file
// as it was.
function outputPlace(file) {
  const pieces = [];
  let size = 0;
  let writing = file !== undefined;
  return {
    take(bytes) {
      if (writing) {
        try {
          size += file.access.write(bytes, {at: size});
          return;
        } catch {
          writing = false;
          file.access.truncate(size);
        }
      }
      pieces.push(new Blob([bytes]));
    },
    close() {
      if (file) file.access.close();
    },
    async blob(type) {
      const written = file ? [(await file.handle.getFile()).slice(0, size)]
                           : [];
      return new Blob([...written, ...pieces], {type});
    },
  };
}

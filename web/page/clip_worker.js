// Makes the game's clips away from the page's frames: ringbots_clips.js is the
// synthesizer built for a worker. Each message asks for one clip (with the reading
// a voice is made from) and is answered with its WAV file.
'use strict';
let started;
const ready = new Promise((resolve) => { started = resolve; });
self.Module = { onRuntimeInitialized: () => started() };
importScripts('ringbots_clips.js');

self.onmessage = (e) => ready.then(() => {
  const { index, file, speech } = e.data;
  if (speech) {
    try { Module.FS.mkdir('/speech'); } catch (_) { /* made by an earlier voice */ }
    Module.FS.writeFile('/speech/' + file, new Uint8Array(speech));
  }
  const at = Module._make_clip(index);
  const wav = Module.HEAPU8.slice(at, at + Module._made_size());
  self.postMessage({ index, file, wav }, [wav.buffer]);
});

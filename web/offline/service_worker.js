// Keeps the game's files in the browser, so that it starts and plays without a
// connection and a second visit downloads nothing. Each build has its own cache
// (the build writes VERSION and FILES); the old one goes once the new one is ready.
'use strict';
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'ringbots-' + VERSION;

self.addEventListener('install', (event) => {
  // Asked again with validators: what the browser already holds comes back as a 304.
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('ringbots-') && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(event.request)));
});

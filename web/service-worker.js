// Offline play: the first visit keeps the page and everything it loads in a
// cache named after the build; later visits are served from it, with or without
// a network. A new build is a new service worker (its version differs), which
// fills a new cache and drops the old ones.
'use strict';
const version = '@DISCFALL_WEB_VERSION@';
const cacheName = 'discfall-' + version;
const files = ['./', 'discfall.js', 'discfall.wasm', 'discfall.data', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png'];

self.addEventListener('install', (event) => {
  // Asked of the server, never of the browser's HTTP cache, so a new build cannot keep an
  // old file (an unchanged one costs a 304).
  event.waitUntil(caches.open(cacheName)
    .then((cache) => cache.addAll(files.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith('discfall-') && name !== cacheName)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (the address line's game arguments aside), anything
// else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((kept) => kept || fetch(request)));
});

// The page asks which build it runs offline.
self.addEventListener('message', (event) => {
  if (event.data === 'version') event.source.postMessage({ version });
});

// Keeps the page's files, so that it opens without a network after the first
// visit. The build puts a version made from the files' contents below, so that
// a new build replaces the old files.
const VERSION = 'strahlensaetze-@VERSION@';
const FILES = [
  './', 'index.html', 'style.css', 'strahlen-figur.wasm', 'strahlen-core.js', 'strahlen-core.wasm',
  'icon.svg', 'manifest.webmanifest',
  // What the page loads on first use (later.js), so that it opens offline too.
  'more.js', 'strahlen-voll.wasm',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(VERSION).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k !== VERSION).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()),
  );
});

// The help (hilfe.html and its pictures) is fetched only when it is opened, so
// that the first visit loads none of it; once fetched it is kept, and opens
// offline from then on.
const KEPT_WHEN_FETCHED = /\/hilfe(\.html$|\/)/;

// The page's own files from the cache first, the address's fragment ignored;
// anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(VERSION).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request).then((response) => {
        if (response.ok && KEPT_WHEN_FETCHED.test(new URL(event.request.url).pathname)) {
          cache.put(event.request, response.clone());
        }
        return response;
      })),
    ),
  );
});

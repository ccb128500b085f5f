// The page's service worker: keeps the page's own files so the game starts without a network after
// the first visit. The network always comes first, so a new build is never hidden behind an old
// copy; the copy serves only when the network fails. The build stamps its version below (a hash
// of the files), so each build keeps its own copy and removes the ones before it.
const version = '@BELLSTRIKE_SITE_VERSION@';
const cacheName = 'bellstrike-' + version;
const files = ['', 'index.html', 'bellstrike.js', 'bellstrike.wasm', 'bellstrike.data'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(files.map((f) => './' + f))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('bellstrike-') && k !== cacheName).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const scope = self.registration.scope;
  // Only the page's own files: the game's web requests go out untouched.
  if (request.method !== 'GET' || !request.url.startsWith(scope)) return;
  const name = new URL(request.url).href.slice(scope.length).split(/[?#]/)[0];
  if (!files.includes(name)) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(cacheName).then((cache) => cache.put(request, copy)));
    }
    return response;
  }).catch(() => caches.open(cacheName)
    .then((cache) => cache.match(request, { ignoreSearch: true }))
    .then((hit) => hit || Response.error())));
});

// The page's service worker: the page and everything its first title frame needs are cached at
// install; every file but the page itself has its content's hash in its name, so a cached copy is
// never stale. Data fetched later (other languages, places) is added to the cache as it arrives,
// for offline play. The page itself is asked of the network first (a new build shows as soon as
// it is there) and served from the cache when the network fails. A new build brings a new worker
// with a new cache name; it drops the older caches when it takes over.
const CACHE = "/*CACHE*/";
const PRECACHE = ["/*PRECACHE*/"];
const HASHED = /\.[0-9a-f]{16}\.[a-z]+$/;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      .then((cache) => cache.addAll(PRECACHE))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("mazegame-") && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === "navigate" || url.pathname.endsWith("/") || url.pathname.endsWith("/index.html")) {
    event.respondWith(
      fetch(request)
        .then((response) => {
          if (response.ok) {
            const copy = response.clone();
            caches.open(CACHE).then((cache) => cache.put("./", copy));
          }
          return response;
        })
        .catch(() => caches.open(CACHE).then((cache) => cache.match("./")).then((r) => r || Response.error())),
    );
    return;
  }
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, { ignoreSearch: true }).then(
        (cached) =>
          cached ||
          fetch(request).then((response) => {
            if (response.ok && HASHED.test(url.pathname)) cache.put(request, response.clone());
            return response;
          }),
      ),
    ),
  );
});

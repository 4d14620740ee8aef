// Keeps the whole site for offline play. The build names the cache after a hash of its files,
// so a new build installs beside the old one and replaces it once active.
const CACHE = "tarvo-__BUILD__";
const FILES = __FILES__;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE).then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("tarvo-") && n !== CACHE)
        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The cache first, the network for anything it lacks; the page's own address also answers
// with its query string, which carries the game's test options.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(event.request, { ignoreSearch: event.request.mode === "navigate" })
        .then((hit) => hit || fetch(event.request))));
});

// Keeps one build of the game for play without a network: the page, its code, its packed assets
// and icons live in a cache named after the build's hash and are served from there; the caches
// of older builds go once this one takes over. Nothing else is kept: the backend's replies and
// the served settings always come from the network.
var BUILD = "@BUILD@";
var CACHE = "solvane-" + BUILD;
var FILES = ["./", "manifest.webmanifest", @FILES@];
var SCOPE = new URL("./", self.location.href).pathname;

self.addEventListener("install", function(event) {
  event.waitUntil(caches.open(CACHE).then(function(cache) {
    // Fetched past the browser's HTTP cache, so that a build never takes in pieces of another.
    return cache.addAll(FILES.map(function(file) { return new Request(file, { cache: "reload" }); }));
  }).then(function() { return self.skipWaiting(); }));
});

self.addEventListener("activate", function(event) {
  event.waitUntil(caches.keys().then(function(names) {
    return Promise.all(names.filter(function(name) {
      return name.indexOf("solvane-") === 0 && name !== CACHE;
    }).map(function(name) { return caches.delete(name); }));
  }).then(function() { return self.clients.claim(); }));
});

// The cache's key for a request of one of the build's files, or null. A page is the same page
// whatever its address carries (a challenge).
function kept(request) {
  var address = new URL(request.url);
  if (request.method !== "GET" || address.origin !== self.location.origin) return null;
  if (address.pathname.indexOf(SCOPE) !== 0) return null;
  var file = address.pathname.slice(SCOPE.length) || "./";
  if (file === "index.html") file = "./";
  if (FILES.indexOf(file) < 0) return null;
  if (request.mode === "navigate") return new URL(file, self.location.href).href;
  return address.search === "" ? request : null;
}

self.addEventListener("fetch", function(event) {
  var key = kept(event.request);
  if (key === null) return;  // the network, as without a worker
  event.respondWith(caches.open(CACHE).then(function(cache) {
    return cache.match(key).then(function(hit) { return hit || fetch(event.request); });
  }));
});

// The offline copy. Each build's files live in a cache named after the build, and every
// request is answered from the cache first, so the game starts with the network off.
//
// A page and everything it loads come from one build: the page asks for its files with
// its build's name ("crew-arcade.wasm?v=BUILD"), and those requests are answered from that
// build's cache (or the network, where the page checks each file's digest), whichever
// worker is running. So a new worker may take over at once: open pages keep their own
// build's files, and a cache goes only once no open page runs its build.
//
// Installing copies every file of the build, each checked against its digest. The copy
// comes from the browser's HTTP cache where the page has just loaded the same file (the
// page registers this worker once its files are in): a first visit downloads each file once.

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map(async (f) => {
      if (await cache.match(f.url)) return;  // kept from an install that stopped part way
      const response = await fetch(new Request(f.url, { integrity: f.integrity }));
      if (!response.ok) throw new Error(f.url + ': HTTP ' + response.status);
      await cache.put(f.url, response);
    }));
    await self.skipWaiting();
  })());
});

// The builds the open pages run; null when a page does not answer (then nothing is dropped).
async function buildsInUse() {
  const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  const answers = await Promise.all(pages.map((page) => new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = (e) => resolve(e.data && e.data.build);
    page.postMessage({ crew: 'build?' }, [channel.port2]);
    setTimeout(() => resolve(null), 2000);
  })));
  return answers.includes(null) ? null : answers;
}

async function tidy() {
  const used = await buildsInUse();
  if (!used) return;
  const keep = new Set([CACHE, ...used.map((b) => 'crew-arcade-' + b)]);
  const names = await caches.keys();
  await Promise.all(names.filter((n) => n.startsWith('crew-arcade-') && !keep.has(n)).map((n) => caches.delete(n)));
}

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim().then(tidy));
});

self.addEventListener('message', (event) => {
  const m = event.data || {};
  if (m.crew === 'build?' && event.ports[0]) event.ports[0].postMessage({ build: BUILD });
  else if (m.crew === 'tidy') event.waitUntil(tidy());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  event.respondWith((async () => {
    const build = url.searchParams.get('v');
    if (build) {
      // A page's own build's file: from that build's cache only.
      const hit = await caches.match(request, { cacheName: 'crew-arcade-' + build });
      return hit || fetch(request);
    }
    if (request.mode === 'navigate') {
      const page = await caches.match(new URL('./', self.location).href, { cacheName: CACHE });
      if (page) return page;
      return fetch(request);
    }
    const hit = await caches.match(request, { cacheName: CACHE, ignoreSearch: true });
    return hit || fetch(request);
  })());
});

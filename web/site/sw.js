// The site's files kept in the browser, so that after one visit the page
// opens and builds with the network gone. Every file is asked of the network
// first, so that a site published anew is the one shown on the very next
// load; the copy kept answers only when the network does not. The site's
// build writes `build` and `files` above this code.

// The worker also makes the site cross-origin isolated on any static host:
// every file it serves, all of them the site's own, comes with the headers
// that let the browser share memory between the page's workers, so that the
// render worker can build on several threads. The load that installs the
// worker is not isolated yet; the loads after it are.

// The caches are the origin's, shared with any other site on the same
// server and with another copy of this one in another folder: each copy
// keeps its own, named by its folder, and deletes only its own old ones.
const prefix = `zarion ${self.registration.scope} `;
const current = prefix + build;

const url = (file) => file.split('/').map(encodeURIComponent).join('/');
// The site's files take no query (?example=N is the page's own), so one copy
// of each is kept, under its address without one.
const keyOf = (request) => request.url.replace(/[?#].*$/, '');
// Only the site's own files: the same server may hold other pages and
// services in its folder and below, which are none of this worker's business.
const own = new Set(files.map((f) => new URL(url(f), self.location).href));

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(current);
    // The server's own files, not what the HTTP cache kept of an older build.
    await cache.addAll(files.map((f) => new Request(url(f), { cache: 'reload' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(prefix) && name !== current) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || !own.has(keyOf(request))) return;
  event.respondWith(networkFirst(event));
});

async function networkFirst(event) {
  const { request } = event;
  let response;
  try {
    // Asked again of the server even where the HTTP cache holds the file,
    // or the new build could wait out the file's freshness there.
    response = await fetch(request, { cache: 'no-cache' });
  } catch {
    const cache = await caches.open(current);
    const kept = await cache.match(keyOf(request));
    return kept ? isolated(kept) : Response.error();
  }
  // A redirect kept would be refused when it answers a visit.
  if (response.ok && response.type === 'basic' && !response.redirected) {
    const copy = response.clone();
    event.waitUntil(caches.open(current).then((cache) => cache.put(keyOf(request), copy)));
  }
  return isolated(response);
}

// The response with the headers of isolation. A redirect is left as it is:
// made anew it would lose where it leads, or the address it led to.
function isolated(response) {
  if (response.type !== 'basic' && response.type !== 'default') return response;
  if (response.redirected || response.status < 200 || response.status >= 300) return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

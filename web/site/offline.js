// After one visit the page works with the network gone: the worker beside
// this module keeps the site's files (sw.js). Where a browser has no
// workers, or refuses this one, the page works as before, only online.

if ('serviceWorker' in navigator) {
  navigator.serviceWorker
    .register(new URL('sw.js', import.meta.url), { scope: new URL('./', import.meta.url).href })
    .catch(() => {});
}

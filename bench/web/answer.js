// The bench's worker, beside the site's files: the module the page's render
// worker takes here (the one on threads where the page is cross-origin
// isolated, the plain one elsewhere) answers a scene's request for a picture
// as the render worker does, timed. Given { text, runs }, it posts back which
// module it took, the processors the browser tells of, and each run's time.

self.addEventListener('message', async (e) => {
  const { text, runs } = e.data;
  const threaded = self.crossOriginIsolated;
  const { default: create } = await import(threaded ? '../zarion-threads.js' : '../zarion.js');
  const Module = await create();
  const page = new Module.Page(1);
  const app = page.app();
  app.start();
  const refused = app.startWith('bench.txt', text);
  const request = page.request().slice();
  const ms = [];
  let bytes = 0;
  for (let i = 0; i < runs; i++) {
    const t0 = performance.now();
    bytes = Module.answer(request).slice().length;
    ms.push(performance.now() - t0);
  }
  self.postMessage({ threaded, refused, processors: navigator.hardwareConcurrency, ms, bytes });
});

// The page's render worker: an instance of the program's core of its own that
// answers the latest request for a picture with the finished picture, so that
// the page never waits for a build. Requests that came in while a picture was
// built are superseded by the newest of them.
//
// Where the page is cross-origin isolated the browser lets workers share
// memory, and the core built for WebAssembly threads walks the lines with a
// helper on every other processor; elsewhere the core of the page's own
// build walks them alone. Both give the same picture to the bit.

const plain = () => import('./zarion.js').then((m) => m.default());
// Should the threaded core not start (a browser that isolates the page but
// will not give it that much shared memory), the plain one does the work.
const core = self.crossOriginIsolated
  ? import('./zarion-threads.js').then((m) => m.default()).catch(plain)
  : plain();
let latest = null;
let running = false;

async function run() {
  running = true;
  try {
    const Module = await core;
    while (latest) {
      const { picture, request, language } = latest;
      latest = null;
      Module.setLanguage(language || 'ru');
      const answer = Module.answer(request).slice();
      self.postMessage({ picture, answer }, [answer.buffer]);
      // The messages that came meanwhile, before the next build.
      await new Promise((r) => setTimeout(r, 0));
    }
  } finally {
    // A build that failed leaves the worker ready for the next request.
    running = false;
  }
}

self.addEventListener('message', (e) => {
  latest = e.data;
  if (!running) run();
});

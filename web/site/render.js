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
// The buffers of answers the page has shown, written over by the next
// answers: a picture a frame in new buffers on both sides keeps the
// collector of each at work, and its pauses make moves miss their frames.
const spare = [];
const keptSpares = 3;

function bufferFor(length) {
  const i = spare.findIndex((b) => b.byteLength >= length);
  if (i >= 0) return spare.splice(i, 1)[0];
  // Room to spare, for the answers of the next moves, a few lines longer.
  return new ArrayBuffer(length + (length >> 4));
}

// A message to itself lets in the requests that came during a build before
// the next one starts, without the wait that a chain of timers comes to.
const turn = new MessageChannel();
const nextTurn = () =>
  new Promise((r) => {
    turn.port1.onmessage = r;
    turn.port2.postMessage(0);
  });

async function run() {
  running = true;
  try {
    const Module = await core;
    while (latest) {
      const { picture, request, language } = latest;
      latest = null;
      Module.setLanguage(language || 'ru');
      const bytes = Module.answer(request);
      const buffer = bufferFor(bytes.length);
      const answer = new Uint8Array(buffer, 0, bytes.length);
      answer.set(bytes);
      self.postMessage({ picture, answer }, [buffer]);
      await nextTurn();
    }
  } finally {
    // A build that failed leaves the worker ready for the next request.
    running = false;
  }
}

self.addEventListener('message', (e) => {
  if (e.data.spare) {
    spare.push(e.data.spare);
    if (spare.length > keptSpares) spare.sort((a, b) => b.byteLength - a.byteLength).pop();
    return;
  }
  latest = e.data;
  if (!running) run();
});

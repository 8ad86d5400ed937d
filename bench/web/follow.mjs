// The picture that follows the charges on the page, measured in headless
// Chromium beside the native program, the page cross-origin isolated (its
// render worker on threads) and not (on one thread):
//
//   node bench/web/follow.mjs [SITE [BENCH_TRACER]]
//
// SITE (default build-web/site) is the built page, BENCH_TRACER (default
// build/bench_tracer) the native Google Benchmark program. Chromium and the
// native program both run on the processors ZARION_BENCH_CPUS names
// (default 0,1): the browser then tells the page of two, and the isolated
// render worker walks on two threads. playwright-core comes from
// web/node_modules (npm ci in web/). Printed:
//   - the worst case (50 charges at one point, density 256) answered by the
//     render worker's module, against the native tracer on the same two-lane
//     kernel (ZARION_KERNEL=2-divider) on as many threads: the page's answer
//     also draws the picture and packs it, the native figure only traces;
//   - a charge of each example dragged for two seconds at 60 moves a second,
//     with the picture's options off and all five on: the pictures shown a
//     second (at most the 60 the moves ask for), from each move's
//     timestamp to the frame after the canvas showed the picture that move
//     asked for (the mean, the 95th percentile and the worst), from the move
//     to the picture on the canvas (the 95th percentile and the worst), and
//     how many moves' pictures were late: missed the first frame that began
//     after the move, and came a frame or more later;
//   - while the worker builds pictures of 45 to 50 charges at one point, the
//     longest gap between the page's animation frames, and how long each
//     press on "доб(+q)" took from the press to the frame that shows it.

import { execFileSync, spawnSync } from 'node:child_process';
import { createServer } from 'node:http';
import { mkdtempSync, readdirSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { extname, join, normalize, resolve, sep } from 'node:path';

const root = resolve(new URL('../..', import.meta.url).pathname);
const siteDir = resolve(process.argv[2] ?? join(root, 'build-web/site'));
const benchTracer = resolve(process.argv[3] ?? join(root, 'build/bench_tracer'));
const cpus = process.env.ZARION_BENCH_CPUS ?? '0,1';
const require = createRequire(join(root, 'web/package.json'));
const { chromium } = require('playwright-core');

const area = { width: 497, height: 353 };
const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.css': 'text/css',
  '.wasm': 'application/wasm', '.json': 'application/json', '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8', '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

// The site at the root, this folder's worker at /bench/, with the headers of
// isolation or without.
function serve(isolate) {
  const dirs = { '/bench/': resolve(new URL('.', import.meta.url).pathname), '/': siteDir };
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const headers = {};
    if (isolate) {
      headers['Cross-Origin-Opener-Policy'] = 'same-origin';
      headers['Cross-Origin-Embedder-Policy'] = 'require-corp';
    }
    // The bench worker's page, blank.
    if (path === '/bench/') {
      res.writeHead(200, { ...headers, 'Content-Type': types['.html'] }).end('<!DOCTYPE html><title>bench</title>');
      return;
    }
    const [prefix, dir] = Object.entries(dirs).find(([p]) => path.startsWith(p));
    const inside = path.slice(prefix.length);
    const file = normalize(join(dir, inside === '' || inside.endsWith('/') ? `${inside}index.html` : inside));
    let body = null;
    try {
      if (file.startsWith(dir + sep) && statSync(file).isFile()) body = readFileSync(file);
    } catch {
      body = null;
    }
    if (!body) {
      res.writeHead(404).end();
      return;
    }
    headers['Content-Type'] = types[extname(file)] ?? 'application/octet-stream';
    res.writeHead(200, headers).end(body);
  });
  return new Promise((ok) => server.listen(0, '127.0.0.1', () => ok({
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((done) => {
      server.close(done);
      server.closeAllConnections();
    }),
  })));
}

// What the page is watched by: when each move of a held pointer came, what
// move each request to the render worker answers, when each picture reached
// the frame after it was put on the canvas, the gaps between frames, and
// when each press on "доб(+q)" was shown.
function watch() {
  const w = { moves: 0, lastMove: 0, puts: 0, shown: [], gap: 0, lastFrame: 0, press: null, pressed: [] };
  window.bench = w;
  // A move comes as a raw update first where the browser has them, and the
  // page takes it then.
  let raw = -1;
  document.addEventListener('pointerrawupdate', (e) => {
    if (!e.buttons) return;
    w.moves++;
    w.lastMove = raw = e.timeStamp;
  }, true);
  document.addEventListener('pointermove', (e) => {
    if (!e.buttons || e.timeStamp <= raw) return;
    w.moves++;
    w.lastMove = e.timeStamp;
  }, true);
  // Each request to the render worker is numbered, and each answer names
  // the request it answers: a picture is shown when handling the answer put
  // pixels on the canvas.
  const posted = new Map();
  const post = Worker.prototype.postMessage;
  Worker.prototype.postMessage = function (message, ...rest) {
    if (message?.picture) posted.set(message.picture, { move: w.lastMove, at: performance.now() });
    return post.call(this, message, ...rest);
  };
  const listen = Worker.prototype.addEventListener;
  Worker.prototype.addEventListener = function (type, handle, ...rest) {
    if (type !== 'message') return listen.call(this, type, handle, ...rest);
    return listen.call(this, type, (e) => {
      const puts = w.puts;
      handle(e);
      const asked = posted.get(e.data?.picture);
      if (w.puts > puts && asked) {
        const put = performance.now();
        requestAnimationFrame((tick) => w.shown.push({ ...asked, put, tick, frame: performance.now() }));
      }
    }, ...rest);
  };
  document.addEventListener('pointerdown', (e) => {
    if (e.target.id === 'addq') w.press = { down: e.timeStamp, clicked: false };
  }, true);
  document.addEventListener('click', (e) => {
    if (e.target.id === 'addq' && w.press) w.press.clicked = true;
  }, true);
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...a) {
    w.puts++;
    const p = w.press;
    if (p?.clicked) {
      w.press = null;
      requestAnimationFrame(() => w.pressed.push(performance.now() - p.down));
    }
    return put.apply(this, a);
  };
  // Frames asked for all the time make the browser hold the moves of a
  // pointer for the next frame: only while the gaps are measured.
  w.watchFrames = () => {
    const frame = () => {
      const now = performance.now();
      if (w.lastFrame) w.gap = Math.max(w.gap, now - w.lastFrame);
      w.lastFrame = now;
      requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  };
}

const sleep = (ms) => new Promise((r) => setTimeout(r, Math.max(ms, 0)));
const followed = (page) =>
  page.waitForFunction(() => document.getElementById('client').getAttribute('aria-busy') === 'false',
    null, { timeout: 60000 });
const median = (v) => {
  const s = [...v].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

function together(n) {
  return `density 256\n${'3727.5 2647.5 12\n'.repeat(n)}`;
}

// The worst case answered by the render worker's module, in a worker of
// the bench's own: the first run, then the median of the others.
async function worst(context, url) {
  const page = await context.newPage();
  await page.goto(`${url}bench/`);
  const r = await page.evaluate(([text]) => new Promise((done, fail) => {
    const w = new Worker('/bench/answer.js', { type: 'module' });
    w.addEventListener('message', (e) => done(e.data));
    w.addEventListener('error', (e) => fail(new Error(e.message)));
    w.postMessage({ text, runs: 8 });
  }), [together(50)]);
  await page.close();
  if (r.refused) throw new Error(`the worst case was refused: ${r.refused}`);
  return { ...r, first: r.ms[0], median: median(r.ms.slice(1)) };
}

// The first charge of an example in pixels of the area.
function firstCharge(file) {
  const line = readFileSync(file, 'utf8').split('\n').find((l) => /^[-+0-9.]/.test(l.trim()));
  const [x, y] = line.trim().split(/\s+/).map(Number);
  return { x: x / 15, y: y / 15 };
}

// Example n's first charge dragged round a circle for two seconds at 60
// moves a second, the picture following.
async function drag(context, url, n, file, keys) {
  const page = await context.newPage();
  await page.goto(`${url}?example=${n}`);
  await page.evaluate(() => window.zarionReady);
  for (const k of keys) await page.keyboard.press(k);
  await page.keyboard.press('Control+r');
  await followed(page);
  const c = firstCharge(file);
  const r = 30;
  const o = { x: Math.min(Math.max(c.x, r + 10), area.width - r - 10),
    y: Math.min(Math.max(c.y, r + 40), area.height - r - 10) };
  await page.mouse.move(c.x, c.y);
  await page.mouse.down();
  await page.mouse.move(o.x + r, o.y, { steps: 4 });
  await followed(page);
  const start = await page.evaluate(() => {
    window.bench.shown = [];
    window.bench.moves = 0;
    return performance.now();
  });
  const t0 = Date.now();
  const steps = 120;
  for (let k = 1; k <= steps; k++) {
    await sleep(t0 + (k * 1000) / 60 - Date.now());
    const a = (2 * Math.PI * k) / 60;
    await page.mouse.move(o.x + r * Math.cos(a), o.y + r * Math.sin(a));
  }
  await followed(page);
  await sleep(50);
  const w = await page.evaluate(() => window.bench);
  await page.mouse.up();
  await page.close();
  const shown = w.shown.filter((s) => s.move >= start);
  const last = shown.length ? shown[shown.length - 1].frame : start;
  const waits = shown.map((s) => s.frame - s.move).sort((a, b) => a - b);
  const onCanvas = shown.map((s) => s.put - s.move).sort((a, b) => a - b);
  // A frame's callbacks are handed the time its frame began, and frames
  // begin a display's interval apart: a picture that came later than one
  // interval after its move missed the frame that began next.
  const ticks = shown.map((s) => s.tick);
  const interval = median(ticks.slice(1).map((t, i) => t - ticks[i]).filter((d) => d > 1));
  return {
    moves: w.moves,
    pictures: shown.length,
    perSecond: shown.length / ((last - start) / 1000),
    mean: waits.reduce((a, b) => a + b, 0) / Math.max(waits.length, 1),
    p95: waits[Math.floor(0.95 * (waits.length - 1))],
    worst: waits[waits.length - 1],
    canvasP95: onCanvas[Math.floor(0.95 * (onCanvas.length - 1))],
    canvasWorst: onCanvas[onCanvas.length - 1],
    interval,
    late: shown.filter((s) => s.tick - s.move > interval * 1.02).length,
  };
}

// Presses on "доб(+q)" while the render worker builds pictures of 45 to 50
// charges at one point at the longest line.
async function pressesWhileBuilding(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await page.evaluate(() => window.zarionReady);
  await page.setInputFiles('#open-file', { name: 'worst.txt', mimeType: 'text/plain', buffer: Buffer.from(together(45)) });
  // Opened once the charges' circle is on the area.
  await page.waitForFunction(() => {
    const d = document.getElementById('client').getContext('2d').getImageData(248, 176, 1, 1).data;
    return d[0] !== 192 || d[1] !== 192 || d[2] !== 192;
  });
  await page.keyboard.press('Control+r');
  await followed(page);
  await page.evaluate(() => window.bench.watchFrames());
  // Each press asks for a new picture; the next comes while it is built.
  for (let k = 0; k < 5; k++) {
    await page.click('#addq');
    await sleep(150);
  }
  await followed(page);
  await sleep(100);
  const w = await page.evaluate(() => window.bench);
  await page.close();
  return { gap: w.gap, pressed: w.pressed };
}

// Chromium on the bench's processors, each page watched.
async function browser() {
  const profile = mkdtempSync(join(tmpdir(), 'zarion-bench-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync'],
    viewport: area,
    deviceScaleFactor: 1,
    // The service worker would isolate the page that is not to be.
    serviceWorkers: 'block',
  });
  await context.addInitScript(watch);
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The native tracer on the page's kernel on one thread and on two.
function native() {
  const out = execFileSync(benchTracer, [
    '--benchmark_filter=^(OneThread|TwoThreads)/Worst/2-divider/', '--benchmark_repetitions=5',
    '--benchmark_report_aggregates_only=true', '--benchmark_format=json'],
  { encoding: 'utf8', maxBuffer: 1 << 24, env: { ...process.env, ZARION_KERNEL: '2-divider' } });
  const ms = (name) => {
    const b = JSON.parse(out).benchmarks
      .find((x) => x.run_name.startsWith(name) && x.aggregate_name === 'median');
    return b.real_time * { ns: 1e-6, us: 1e-3, ms: 1, s: 1e3 }[b.time_unit];
  };
  return { one: ms('OneThread/Worst/2-divider'), two: ms('TwoThreads/Worst/2-divider') };
}

// This process and every thread of it on the bench's processors, and so
// Chromium and the native program, which it starts.
if (spawnSync('taskset', ['-a', '-p', '-c', cpus, String(process.pid)], { stdio: 'ignore' }).status !== 0)
  throw new Error(`taskset cannot put the bench on processors ${cpus}`);
const examplesDir = join(siteDir, 'examples');
const examples = readdirSync(examplesDir).filter((f) => f.endsWith('.txt')).sort();
const all = ['Control+l', 'Control+f', 'Control+m', 'Control+d', 'Control+g'];
const results = {};
for (const isolate of [true, false]) {
  const site = await serve(isolate);
  const b = await browser();
  try {
    const r = { worst: await worst(b.context, site.url), drags: [] };
    if (r.worst.threaded !== isolate) throw new Error('the bench worker took the other module');
    for (const [i, name] of examples.entries()) {
      for (const [options, keys] of [['default', []], ['all five', all]])
        r.drags.push({ name, options, ...(await drag(b.context, site.url, i + 1, join(examplesDir, name), keys)) });
    }
    r.presses = await pressesWhileBuilding(b.context, site.url);
    results[isolate ? 'isolated' : 'plain'] = r;
  } finally {
    await b.close();
    await site.close();
  }
}
const nat = native();

const f = (x, d = 1) => (Number.isFinite(x) ? x.toFixed(d) : String(x));
const { isolated: iso, plain } = results;
const rows = [
  ['figure', 'isolated', 'not isolated', 'target'],
  ['processors the browser tells of', String(iso.worst.processors), String(plain.worst.processors), ''],
  ['worst case, render worker\'s answer, ms (first run)',
    `${f(iso.worst.median)} (${f(iso.worst.first)})`, `${f(plain.worst.median)} (${f(plain.worst.first)})`, ''],
  ['worst case, native 2-divider tracer, ms', `${f(nat.two)} (2 threads)`, `${f(nat.one)} (1 thread)`, ''],
  ['worst case, page / native', f(iso.worst.median / nat.two, 2), f(plain.worst.median / nat.one, 2), '<= 1.3'],
];
for (let i = 0; i < iso.drags.length; i++) {
  const a = iso.drags[i], b = plain.drags[i];
  // The 16 ms bound, one frame at 60 Hz, holds with the options off; with
  // all five on, 30 pictures a second lets a build take two frames.
  const target = a.options === 'default' ? '>= 60, <= 16, 0 late' : '>= 30';
  const cell = (d) => `${f(d.perSecond)}, ${f(d.mean)} / ${f(d.p95)} / ${f(d.worst)}, ` +
    `${f(d.canvasP95)} / ${f(d.canvasWorst)}, ${d.late}`;
  rows.push([`${a.name}, ${a.options}: pictures/s, to frame mean / 95% / worst, to canvas 95% / worst, late`,
    cell(a), cell(b), target]);
}
const presses = (p) => `${p.pressed.map((t) => f(t, 0)).join(' ')}`;
rows.push(['building 45-50 charges: longest frame gap, ms', f(iso.presses.gap), f(plain.presses.gap), '<= 50']);
rows.push(['building 45-50 charges: each press on доб(+q) to its frame, ms', presses(iso.presses),
  presses(plain.presses), '<= 50']);
const widths = rows[0].map((_, c) => Math.max(...rows.map((r) => r[c].length)));
for (const r of rows) console.log(r.map((x, c) => x.padEnd(widths[c])).join('  ').trimEnd());
console.log(JSON.stringify({ cpus, chromium: results, native: nat }));

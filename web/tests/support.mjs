// What the page tests share: the site served from this process on the
// loopback, headless Chromium with a fresh profile, and the ways a user acts
// on the page and a test reads what it shows.

import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';
import assert from 'node:assert/strict';
import { after, afterEach, before, beforeEach } from 'node:test';
import { chromium } from 'playwright-core';

const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');
export const siteDir = resolve(webDir, process.env.ZARION_SITE ?? '../build-web/site');
export const tracePath = resolve(webDir, process.env.ZARION_TRACE ?? '../build/zarion-trace');
export const examplesDir = resolve(webDir, '../data/examples');

// The client area at scale 1, in CSS pixels; twips are 15 to a pixel.
export const area = { width: 497, height: 353 };
export const twips = 15;

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The site folder as any static server serves it, nothing outside it: at the
// root, or under a folder of the server (prefix '/physics/zarion', nothing
// then at the root), from siteDir or another copy of the site (dir), letting
// browsers keep each file for maxAge seconds as many static hosts do, and
// with isolate sending the headers that make the page cross-origin isolated
// as a host set up for it does. url is the site's own address; missed lists
// every path the server had no file for.
export function serveSite({ prefix = '', dir = siteDir, maxAge = null, isolate = false } = {}) {
  const missed = [];
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    let body = null;
    if (path.startsWith(`${prefix}/`)) {
      const inside = path.slice(prefix.length);
      const file = normalize(join(dir, inside.endsWith('/') ? `${inside}index.html` : inside));
      try {
        if (file.startsWith(dir + sep) && statSync(file).isFile()) body = readFileSync(file);
      } catch {
        body = null;
      }
      if (body) res.setHeader('Content-Type', types[extname(file)] ?? 'application/octet-stream');
      if (body && maxAge !== null) res.setHeader('Cache-Control', `max-age=${maxAge}`);
      if (body && isolate) {
        res.setHeader('Cross-Origin-Opener-Policy', 'same-origin');
        res.setHeader('Cross-Origin-Embedder-Policy', 'require-corp');
      }
    }
    if (!body) {
      missed.push(path);
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200).end(body);
  });
  // Closed for good: no connection kept alive answers after it.
  const close = () => new Promise((done) => {
    server.close(done);
    server.closeAllConnections();
  });
  return new Promise((ok) =>
    server.listen(0, '127.0.0.1', () => {
      const origin = `http://127.0.0.1:${server.address().port}`;
      ok({ origin, url: `${origin}${prefix}/`, missed, close });
    }),
  );
}

const args = ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// Chromium in a fresh profile with a window of the client area's size at
// device pixel ratio 1; more context options (hasTouch) may be given.
export async function launch(options = {}) {
  const profile = mkdtempSync(join(tmpdir(), 'zarion-page-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: '/usr/bin/chromium',
    args,
    viewport: area,
    deviceScaleFactor: 1,
    acceptDownloads: true,
    ...options,
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A new page of the site, started: console errors, uncaught exceptions and
// requests to another origin are kept for the test to look at.
export async function openPage(context, origin, path = '/') {
  const page = await context.newPage();
  const seen = { errors: [], foreign: [] };
  page.on('console', (m) => m.type() === 'error' && seen.errors.push(m.text()));
  page.on('pageerror', (e) => seen.errors.push(String(e)));
  page.on('request', (r) => {
    const url = r.url();
    if (!url.startsWith(`${origin}/`) && !url.startsWith('data:') && !url.startsWith('blob:'))
      seen.foreign.push(url);
  });
  // Every patch the page puts on the canvas is counted, so that a test can
  // wait for what a file it handed over did to the area.
  await page.addInitScript(() => {
    window.zarionPatches = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...a) {
      window.zarionPatches++;
      return put.apply(this, a);
    };
  });
  await page.goto(`${origin}${path}`);
  await page.evaluate(() => window.zarionReady);
  return { page, seen };
}

// Gives each test of the file a fresh page, from one server and one browser
// for the whole file, through take({ page, seen }); a test that left an error
// in the console fails.
export function freshPages(take, launchOptions = {}) {
  let site, browser, opened;
  before(async () => {
    site = await serveSite();
    browser = await launch(launchOptions);
  });
  after(async () => {
    await browser?.close();
    site?.close();
  });
  beforeEach(async () => {
    opened = await openPage(browser.context, site.origin);
    take(opened);
  });
  afterEach(async () => {
    assert.deepEqual(opened.seen.errors, []);
    await opened.page.close();
  });
}

// Waits until what the page deferred (a build runs after the next frame) has
// run and "строй" is back on its button.
export async function settle(page) {
  await page.evaluate(
    () => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))),
  );
  await page.waitForFunction(() => document.getElementById('go').textContent === 'строй');
}

export async function build(page) {
  await page.click('#go');
  await settle(page);
}

// The canvas's pixel under the point (x, y) of the area at scale 1, as
// 0xRRGGBB.
export function pixelAt(page, x, y) {
  return page.evaluate(([x, y]) => {
    const c = document.getElementById('client');
    const k = c.width / c.getBoundingClientRect().width;
    const d = c.getContext('2d').getImageData(Math.floor(x * k), Math.floor(y * k), 1, 1).data;
    return (d[0] << 16) | (d[1] << 8) | d[2];
  }, [x, y]);
}

// How many of the canvas's pixels are black, the colour of the lines.
export function blackPixels(page) {
  return page.evaluate(() => {
    const c = document.getElementById('client');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) n += d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0;
    return n;
  });
}

async function downloaded(page, press) {
  const [download] = await Promise.all([page.waitForEvent('download'), press()]);
  const chunks = [];
  for await (const c of await download.createReadStream()) chunks.push(c);
  return { name: download.suggestedFilename(), bytes: Buffer.concat(chunks) };
}

// The scene as "Сохранить сцену…" (Ctrl+S) downloads it.
export async function savedScene(page) {
  const d = await downloaded(page, () => page.keyboard.press('Control+s'));
  return { name: d.name, text: d.bytes.toString('utf8') };
}

// The picture as "Сохранить рисунок…" (Ctrl+E) downloads it.
export async function savedPicture(page) {
  return (await downloaded(page, () => page.keyboard.press('Control+e'))).bytes;
}

// Opens a scene through "Открыть сцену…" (Ctrl+O) and the file chooser,
// the file's text or bytes given; gives the warning's text, or '' when the
// scene was opened. Ctrl+O must ask for the chooser; the file is then given
// to the page's file input as the chooser would, for a headless browser shows
// a chooser only now and then.
export async function openScene(page, name, text) {
  await page.evaluate(() => {
    window.zarionChooser = new Promise((asked) =>
      document.getElementById('open-file').addEventListener(
        'click',
        (e) => {
          e.preventDefault();
          asked(true);
        },
        { once: true },
      ),
    );
  });
  await page.keyboard.press('Control+o');
  assert.equal(await page.evaluate(() => window.zarionChooser), true, 'Ctrl+O asks for a file');
  const patches = await page.evaluate(() => window.zarionPatches);
  const buffer = Buffer.isBuffer(text) ? text : Buffer.from(text, 'utf8');
  await page.setInputFiles('#open-file', { name, mimeType: 'text/plain', buffer });
  await page.waitForFunction(
    (n) => window.zarionPatches > n || document.querySelector('[role=alertdialog]'),
    patches,
  );
  await settle(page);
  return warning(page);
}

// The text of the warning shown, or '' when there is none.
export async function warning(page) {
  const box = await page.$('[role=alertdialog] .message');
  return box ? box.textContent() : '';
}

// The charges of a scene's text, "x y q" a line.
export function charges(text) {
  return text
    .split('\n')
    .map((l) => l.trim())
    .filter((l) => /^[-+0-9.]/.test(l))
    .map((l) => l.split(/\s+/).map(Number));
}

// zarion-trace's picture of a scene file, as PNG bytes.
export function tracedPng(file, flags = []) {
  return execFileSync(tracePath, ['--png', ...flags, file], { maxBuffer: 1 << 26 });
}

// Both PNGs decoded by the browser and compared pixel by pixel: their sizes,
// how many pixels differ and where the first one is.
export function comparePngs(page, a, b) {
  return page.evaluate(
    async ([a, b]) => {
      const decode = async (base64) => {
        const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
        const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }), {
          colorSpaceConversion: 'none',
          premultiplyAlpha: 'none',
        });
        const c = document.createElement('canvas');
        c.width = bitmap.width;
        c.height = bitmap.height;
        const g = c.getContext('2d');
        g.drawImage(bitmap, 0, 0);
        return { w: c.width, h: c.height, d: g.getImageData(0, 0, c.width, c.height).data };
      };
      const [p, q] = await Promise.all([decode(a), decode(b)]);
      const out = { sizes: [[p.w, p.h], [q.w, q.h]], differ: 0, first: null };
      if (p.w !== q.w || p.h !== q.h) return out;
      for (let i = 0; i < p.d.length; i += 4) {
        if (p.d[i] !== q.d[i] || p.d[i + 1] !== q.d[i + 1] || p.d[i + 2] !== q.d[i + 2] ||
            p.d[i + 3] !== q.d[i + 3]) {
          if (!out.first) out.first = { x: (i / 4) % p.w, y: Math.floor(i / 4 / p.w) };
          out.differ++;
        }
      }
      return out;
    },
    [a.toString('base64'), b.toString('base64')],
  );
}

// The reading of a file next to the tests' data.
export function example(name) {
  return readFileSync(join(examplesDir, name), 'utf8');
}

// A scene's text as the page saves it.
export function sceneFile(list, density = 1) {
  return '# Зарион: по заряду в строке, x y q (центр в твипах и значение)\n' +
    `density ${density}\n${list.map((c) => c.join(' ')).join('\n')}\n`;
}

// The charges of the scene as the page saves it now.
export async function sceneNow(page) {
  return charges((await savedScene(page)).text);
}

// The first charge where Load puts it, in twips and in pixels of the area.
export const first = { x: 3787.5, y: 2887.5, px: 3787.5 / 15, py: 2887.5 / 15 };

// Colours as the area shows them, 0xRRGGBB.
export const colour = { red: 0xff0000, blue: 0x0000ff, magenta: 0xff00ff, grey: 0x505050,
  background: 0xc0c0c0 };

// The page as a school puts it up: in a folder of the school's site, kept by
// its service worker after one visit so that it works with the network gone,
// taken anew on the next load once the site is published again, and
// installable as an application.

import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { blackPixels, build, charges, launch, openPage, sceneFile, sceneNow, serveSite, siteDir } from './support.mjs';

const prefix = '/physics/zarion';
const webDir = resolve(dirname(fileURLToPath(import.meta.url)), '..');

// Every file under dir, relative to it, '/' between folders.
function filesUnder(dir) {
  return readdirSync(dir, { recursive: true, withFileTypes: true })
    .filter((e) => e.isFile())
    .map((e) => relative(dir, join(e.parentPath ?? e.path, e.name)).split('\\').join('/'))
    .sort();
}

// The build's id and list of files written at the top of a site's sw.js.
function workerOf(dir) {
  const text = readFileSync(join(dir, 'sw.js'), 'utf8');
  return {
    text,
    build: text.match(/^const build = '([0-9a-f]+)';$/m)[1],
    files: JSON.parse(text.match(/^const files = (\[.*\]);$/m)[1]),
  };
}

// The worker of a copy of the site written anew, as the site's build writes it.
function rewriteWorker(dir) {
  const list = join(dir, '..', 'site-files.txt');
  writeFileSync(list, `${filesUnder(dir).filter((f) => f !== 'sw.js').join('\n')}\n`);
  execFileSync('cmake', [`-Dsite=${dir}`, `-Dlist=${list}`, `-Dcode=${join(webDir, 'site/sw.js')}`,
    '-P', join(webDir, 'worker.cmake')]);
}

// A copy of the built site in a folder of its own, for a test to publish anew.
function copyOfSite() {
  const root = mkdtempSync(join(tmpdir(), 'zarion-site-'));
  const dir = join(root, 'site');
  cpSync(siteDir, dir, { recursive: true });
  return { dir, remove: () => rmSync(root, { recursive: true, force: true }) };
}

// Until the site's worker has kept every file and answers the page's
// requests, from the first visit on; ten seconds at most.
async function controlled(page) {
  const took = await page.evaluate(() => Promise.race([
    (async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      }
      return true;
    })(),
    new Promise((r) => setTimeout(() => r(false), 10000)),
  ]));
  assert.ok(took, 'no worker answers the page');
}

// What the page's origin keeps once the worker of the build id is the one
// in charge, with none after it; what it keeps after ten seconds otherwise.
function newWorker(page, id) {
  return page.evaluate(async (id) => {
    const registration = await navigator.serviceWorker.getRegistration();
    for (const end = Date.now() + 10000; Date.now() < end;) {
      const kept = await caches.keys();
      if (kept.some((k) => k.endsWith(` ${id}`)) && registration.active?.state === 'activated' &&
          !registration.installing && !registration.waiting) return kept;
      await new Promise((r) => setTimeout(r, 50));
    }
    return ['not in charge', ...(await caches.keys())];
  }, id);
}

async function drawsLines(page) {
  const before = await blackPixels(page);
  await build(page);
  const drawn = await blackPixels(page);
  assert.ok(drawn > before + 100, `${before} black pixels before "строй", ${drawn} after`);
}

// The server is gone for good: nothing but the worker can answer now.
async function unplug(site) {
  await site.close();
  await assert.rejects(fetch(site.url), 'the server still answers');
}

let browser;
before(async () => {
  browser = await launch();
});
after(() => browser?.close());

test("the worker's list is every file of the site, and any change to a file gives the worker a new id", () => {
  const built = workerOf(siteDir);
  assert.deepEqual(built.files, ['./', ...filesUnder(siteDir).filter((f) => f !== 'sw.js')]);
  const copy = copyOfSite();
  try {
    rewriteWorker(copy.dir);
    assert.equal(workerOf(copy.dir).text, built.text, 'written again from the same files: the same bytes');
    const seen = new Set([built.build]);
    for (const file of ['index.html', 'examples/1-dipole.txt', 'zarion.wasm']) {
      writeFileSync(join(copy.dir, file), Buffer.concat([readFileSync(join(copy.dir, file)), Buffer.from('\n')]));
      rewriteWorker(copy.dir);
      const { build: id, files } = workerOf(copy.dir);
      assert.ok(!seen.has(id), `${file} changed, the id ${id} is not new`);
      assert.deepEqual(files, built.files);
      seen.add(id);
    }
  } finally {
    copy.remove();
  }
});

test('from a folder of the server the page starts, asks for nothing outside it, and "строй" draws', async () => {
  const site = await serveSite({ prefix });
  try {
    const { page, seen } = await openPage(browser.context, site.origin, `${prefix}/`);
    const failed = [];
    page.on('response', (r) => r.status() >= 400 && failed.push(`${r.status()} ${r.url()}`));
    await controlled(page);
    await drawsLines(page);
    await page.waitForLoadState('networkidle');
    assert.deepEqual(site.missed, [], 'asked of the server and not there');
    assert.deepEqual(failed, []);
    assert.deepEqual(seen.foreign, []);
    assert.deepEqual(seen.errors, []);
    await page.close();
  } finally {
    await site.close();
  }
});

test('after one visit the page starts and "строй" draws with the server gone, ?example=N too', async () => {
  const site = await serveSite({ prefix });
  const { page, seen } = await openPage(browser.context, site.origin, `${prefix}/`);
  try {
    await controlled(page);
    await unplug(site);
    await page.reload();
    await page.evaluate(() => window.zarionReady);
    await drawsLines(page);
    // The worker keeps the folder's page once, whatever the address asked.
    const example = readFileSync(join(siteDir, 'examples/4-quadrupole.txt'), 'utf8');
    await page.goto(`${site.url}?example=4`);
    await page.evaluate(() => window.zarionReady);
    assert.deepEqual(await sceneNow(page), charges(example));
    assert.deepEqual(seen.errors, []);
  } finally {
    await page.close();
    await site.close();
  }
});

test('the site published anew is what the next load shows, and what is kept from then on', async () => {
  const copy = copyOfSite();
  // A host that lets the browser keep its files for ten minutes.
  const site = await serveSite({ prefix, dir: copy.dir, maxAge: 600 });
  const { page, seen } = await openPage(browser.context, site.origin, `${prefix}/?example=1`);
  try {
    await controlled(page);
    const keptBefore = await page.evaluate(() => caches.keys());
    assert.equal(keptBefore.length, 1);
    // The new build: another first example and a mark on the page, and the
    // worker the build writes with them.
    const scene = [[1500, 1500, 20], [6000, 3500, -30]];
    writeFileSync(join(copy.dir, 'examples/1-dipole.txt'), sceneFile(scene));
    const html = readFileSync(join(copy.dir, 'index.html'), 'utf8');
    writeFileSync(join(copy.dir, 'index.html'), html.replace('<body>', '<body data-mark="new">'));
    rewriteWorker(copy.dir);
    const id = workerOf(copy.dir).build;
    await page.goto(`${site.url}?example=1`);
    await page.evaluate(() => window.zarionReady);
    assert.equal(await page.getAttribute('body', 'data-mark'), 'new');
    assert.deepEqual(await sceneNow(page), scene);
    // The new worker takes over and the old build's copy is dropped.
    assert.deepEqual(await newWorker(page, id), [`zarion ${site.url} ${id}`]);
    await unplug(site);
    await page.reload();
    await page.evaluate(() => window.zarionReady);
    assert.equal(await page.getAttribute('body', 'data-mark'), 'new');
    assert.deepEqual(await sceneNow(page), scene);
    assert.deepEqual(seen.errors, []);
  } finally {
    await page.close();
    await site.close();
    copy.remove();
  }
});

test('Chromium reads the manifest with no error and finds the page installable', async () => {
  const site = await serveSite({ prefix });
  const { page, seen } = await openPage(browser.context, site.origin, `${prefix}/`);
  try {
    await controlled(page);
    const cdp = await browser.context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.equal(manifest.url, `${site.url}manifest.webmanifest`);
    assert.deepEqual(manifest.errors, []);
    // The installed page opens the folder it was installed from.
    const { startUrl, scope, name, display } = manifest.manifest;
    assert.deepEqual({ startUrl, scope, name, display },
      { startUrl: site.url, scope: site.url, name: 'Зарион', display: 'kStandalone' });
    // Each icon a PNG of the size it is said to be, in the site's folder.
    const { icons } = JSON.parse(manifest.data);
    assert.deepEqual(icons.map((i) => i.sizes), ['192x192', '512x512']);
    for (const icon of icons) {
      const response = await fetch(new URL(icon.src, manifest.url));
      assert.equal(response.headers.get('content-type'), 'image/png', icon.src);
      const png = Buffer.from(await response.arrayBuffer());
      assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
    }
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    assert.deepEqual(site.missed, []);
    assert.deepEqual(seen.errors, []);
  } finally {
    await page.close();
    await site.close();
  }
});

test('a browser that refuses the worker still shows the page, with nothing in the console', async () => {
  const site = await serveSite({ prefix });
  const refusing = await launch();
  try {
    await refusing.context.addInitScript(() => {
      navigator.serviceWorker.register = () => Promise.reject(new DOMException('refused', 'SecurityError'));
    });
    const { page, seen } = await openPage(refusing.context, site.origin, `${prefix}/`);
    await drawsLines(page);
    // Let the refusal reach the console, were it to.
    await page.evaluate(() => new Promise((r) => setTimeout(r, 100)));
    assert.deepEqual(seen.errors, []);
  } finally {
    await refusing.close();
    await site.close();
  }
});

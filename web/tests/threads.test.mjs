// The render worker on WebAssembly threads: where the page is cross-origin
// isolated, by the server's headers or by the service worker's on a plain
// static host once it is in charge, the picture that follows the charges is
// built by the threaded core, and it is zarion-trace's to the pixel, as the
// picture of the core without threads is.

import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  charges, comparePngs, launch, openPage, openScene, sceneFile, savedPicture, savedScene, serveSite, tracedPng,
} from './support.mjs';

const prefix = '/physics/zarion';

let dir;
before(() => {
  dir = mkdtempSync(join(tmpdir(), 'zarion-threads-'));
});
after(() => rmSync(dir, { recursive: true, force: true }));

// Charges of both signs spread over the area, with long lines: most of them
// closed curves walked to their whole length, enough work for every thread.
const scene = sceneFile([
  [1500, 1400, 12], [4500, 1300, -12], [6200, 2200, 25], [3200, 2900, -7], [1200, 4300, 9],
  [5300, 4400, -30], [3900, 4800, 50], [6800, 4900, -3],
], 160);

// What the page asks for once it is started, which only its render worker
// does: the core with threads or the one without, and the threads' workers.
function watchWorkers(page) {
  const asked = { threaded: 0, plain: 0, threads: 0 };
  page.on('request', (r) => {
    const name = new URL(r.url()).pathname.split('/').pop();
    if (name === 'zarion-threads.wasm') asked.threaded++;
    if (name === 'zarion.wasm') asked.plain++;
  });
  page.on('worker', (w) => {
    if (w.url().endsWith('/zarion-threads.worker.js')) asked.threads++;
  });
  return asked;
}

// Until the picture asked for last is on the area.
const followed = (page) =>
  page.waitForFunction(() => document.getElementById('client').getAttribute('aria-busy') === 'false');

// The scene opened, the picture following, a charge dragged across the area
// in steps that each ask for a picture; once the last is shown it must be
// zarion-trace's picture of the scene saved then, with the picture's options
// off and then all five on.
async function followedAsTraced(page, what) {
  assert.equal(await openScene(page, 'threads.txt', scene), '');
  await page.keyboard.press('Control+r');
  await followed(page);
  const from = { x: 3200 / 15, y: 2900 / 15 };
  await page.mouse.move(from.x, from.y);
  await page.mouse.down();
  for (let k = 1; k <= 6; k++) await page.mouse.move(from.x + 9 * k, from.y - 5 * k);
  await page.mouse.up();
  assert.deepEqual(charges((await savedScene(page)).text)[3].map(Math.round), [4010, 2450, -7], `${what}: the charge dragged`);
  const cases = [
    { keys: [], flags: [] },
    { keys: ['Control+l', 'Control+f', 'Control+m', 'Control+d', 'Control+g'],
      flags: ['--precise', '--field-lines', '--map', '--family', '--arrows'] },
  ];
  for (const { keys, flags } of cases) {
    for (const k of keys) await page.keyboard.press(k);
    await followed(page);
    const file = join(dir, 'scene.txt');
    writeFileSync(file, (await savedScene(page)).text);
    const result = await comparePngs(page, await savedPicture(page), tracedPng(file, flags));
    assert.deepEqual(result.sizes, [[497, 353], [497, 353]], what);
    assert.equal(result.differ, 0, `${what} ${flags}: ${result.differ} pixels differ, ` +
      `the first at ${JSON.stringify(result.first)}`);
  }
}

// The page isolated, and its render worker on the threaded core with a
// worker for each of its threads; or neither.
async function assertThreads(page, asked, on) {
  assert.equal(await page.evaluate(() => self.crossOriginIsolated), on, 'the page is isolated');
  const render = page.workers().find((w) => w.url().endsWith('/render.js'));
  assert.equal(await render.evaluate(() => self.crossOriginIsolated), on, 'the render worker is isolated');
  assert.deepEqual([asked.threaded, asked.plain], on ? [1, 0] : [0, 1], 'the cores the render worker takes');
  if (on) assert.ok(asked.threads >= 1, 'the threaded core has a worker for a thread');
  else assert.equal(asked.threads, 0);
}

test('a server that sends the headers isolates the page from its first load, and the threads draw the traced picture', async () => {
  const site = await serveSite({ prefix, isolate: true });
  const browser = await launch();
  try {
    const { page, seen } = await openPage(browser.context, site.origin, `${prefix}/`);
    const asked = watchWorkers(page);
    await followedAsTraced(page, 'isolated by the server');
    await assertThreads(page, asked, true);
    assert.deepEqual(site.missed, []);
    assert.deepEqual(seen.errors, []);
  } finally {
    await browser.close();
    await site.close();
  }
});

test('on a plain static host the first load draws on one thread, the next ones on threads, offline too', async () => {
  const site = await serveSite({ prefix });
  const browser = await launch();
  try {
    const { page, seen } = await openPage(browser.context, site.origin, `${prefix}/`);
    let asked = watchWorkers(page);
    await followedAsTraced(page, 'first load');
    await assertThreads(page, asked, false);
    // The worker in charge, the page is not loaded again by itself.
    await page.evaluate(async () => {
      await navigator.serviceWorker.ready;
      if (!navigator.serviceWorker.controller) {
        await new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r, { once: true }));
      }
    });
    assert.equal(await page.evaluate(() => performance.getEntriesByType('navigation').length), 1);
    assert.equal(await page.evaluate(() => self.crossOriginIsolated), false);

    for (const what of ['reloaded', 'reloaded with the server gone']) {
      if (what.endsWith('gone')) await site.close();
      await page.reload();
      await page.evaluate(() => window.zarionReady);
      asked = watchWorkers(page);
      await followedAsTraced(page, what);
      await assertThreads(page, asked, true);
    }
    assert.deepEqual(site.missed, []);
    assert.deepEqual(seen.errors, []);
  } finally {
    await browser.close();
    await site.close();
  }
});

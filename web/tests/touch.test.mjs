// A finger on the area does what the mouse does: a touch drag moves a
// charge, a double tap selects it, a long touch on the background opens the
// menu.

import assert from 'node:assert/strict';
import { after, afterEach, before, beforeEach, test } from 'node:test';
import { colour, first, launch, openPage, pixelAt, sceneNow, serveSite } from './support.mjs';

let site, browser, page, seen, cdp;
before(async () => {
  site = await serveSite();
  browser = await launch({ hasTouch: true, isMobile: false });
});
after(async () => {
  await browser?.close();
  site?.close();
});
beforeEach(async () => {
  ({ page, seen } = await openPage(browser.context, site.origin));
  cdp = await browser.context.newCDPSession(page);
});
afterEach(async () => {
  assert.deepEqual(seen.errors, []);
  await page.close();
});

const touch = (type, x, y) =>
  cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 1, radiusY: 1, force: 1 }],
  });

async function drag(from, to, steps = 8) {
  await touch('touchStart', from.x, from.y);
  for (let i = 1; i <= steps; i++) {
    await touch('touchMove', from.x + ((to.x - from.x) * i) / steps,
      from.y + ((to.y - from.y) * i) / steps);
  }
  await touch('touchEnd');
}

test('a touch drag moves the charge, one step to undo', async () => {
  await drag({ x: first.px, y: first.py }, { x: 100, y: 80 });
  assert.deepEqual(await sceneNow(page), [[1500, 1200, 12]]);
  assert.equal(await pixelAt(page, 100, 80), colour.red);
  await page.keyboard.press('Control+z');
  assert.deepEqual(await sceneNow(page), [[first.x, first.y, 12]]);
});

test('a double tap selects the charge, the next one ends the selection', async () => {
  await page.touchscreen.tap(first.px, first.py);
  await page.touchscreen.tap(first.px + 2, first.py);
  assert.equal(await pixelAt(page, first.px, first.py), colour.grey);
  await page.touchscreen.tap(first.px, first.py);
  await page.touchscreen.tap(first.px, first.py);
  assert.equal(await pixelAt(page, first.px, first.py), colour.red);
  // Two taps far apart are no double tap, though the first was on the charge.
  await page.touchscreen.tap(first.px - 2, first.py);
  await page.touchscreen.tap(first.px + 14, first.py);
  assert.equal(await pixelAt(page, first.px, first.py), colour.red);
});

test('a long touch on the background opens the menu, on a charge it does not', async () => {
  await touch('touchStart', first.px, first.py);
  await page.waitForTimeout(900);
  await touch('touchEnd');
  assert.equal(await page.$('[role=menu]'), null);
  await touch('touchStart', 60, 300);
  await page.waitForSelector('[role=menu]');
  await touch('touchEnd');
  assert.ok(await page.$('[role=menu] [role=menuitem]:has-text("Открыть сцену…")'));
  await page.keyboard.press('Escape');
  // The charge under the first long touch stayed where it was.
  assert.deepEqual(await sceneNow(page), [[first.x, first.y, 12]]);
});

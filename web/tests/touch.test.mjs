// A finger on the area does what the mouse does: a touch drag moves a
// charge, a double tap selects it, a long touch on the background opens the
// menu.

import assert from 'node:assert/strict';
import { beforeEach, test } from 'node:test';
import { colour, first, freshPages, pixelAt, sceneNow } from './support.mjs';

let page, cdp;
freshPages((o) => ({ page } = o), { hasTouch: true, isMobile: false });
// After freshPages' own, which opens the page: hooks run in the order given.
beforeEach(async () => {
  cdp = await page.context().newCDPSession(page);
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

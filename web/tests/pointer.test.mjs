// The pointer's events as the handlers get them: every move once and in
// order, though the browser gives a move twice where it can (at once as a raw
// update, and again with the next frame), a second button pressed and
// released during a drag too; with the mouse and with a finger.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { freshPages } from './support.mjs';

let page;
freshPages((o) => ({ page } = o), { hasTouch: true });

// A canvas of its own over the page, with the page's pointer input on it
// handing each call it makes of the app to a list, the place in pixels.
function recorder() {
  return page.evaluate(async () => {
    const { PointerInput } = await import('./pointer.js');
    const canvas = document.createElement('canvas');
    canvas.style.cssText = 'position: fixed; left: 0; top: 0; width: 400px; height: 300px; z-index: 9; touch-action: none';
    document.body.append(canvas);
    window.calls = [];
    const app = {};
    for (const name of ['press', 'move', 'release', 'doubleClick', 'longTouch'])
      app[name] = (...a) => void window.calls.push([name, ...a]);
    new PointerInput(canvas, app, {
      toTwips: (e) => [e.clientX, e.clientY],
      act: (fn) => fn(),
      openMenu: () => window.calls.push(['menu']),
      onPoint: () => {},
    });
  });
}

const calls = () => page.evaluate(() => window.calls);
// Each move's buttons and place: move(buttons, shift, x, y).
const moves = (list) => list.filter((c) => c[0] === 'move').map(([, b, , x, y]) => [b, x, y]);
// After the frames that would bring a held move.
const frames = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));

test('a mouse drag with a second button chorded: each move, press and release once, in order', async () => {
  await recorder();
  await page.mouse.move(20, 50);
  await page.mouse.down();
  for (let x = 30; x <= 120; x += 10) await page.mouse.move(x, 50);
  await page.mouse.down({ button: 'right' });
  await page.mouse.move(130, 60);
  await page.mouse.up({ button: 'right' });
  await page.mouse.up();
  await frames();
  const list = await calls();
  assert.deepEqual(list.filter((c) => c[0] !== 'move').map(([n, b, held]) => [n, b, held]),
    [['press', 1, 1], ['press', 2, 3], ['release', 2, 1], ['release', 1, 0]]);
  const drag = [[0, 20, 50], ...Array.from({ length: 10 }, (_, i) => [1, 30 + 10 * i, 50]), [3, 130, 60]];
  assert.deepEqual(moves(list), drag);
});

test('a touch drag: each move once, in order', async () => {
  await recorder();
  const cdp = await page.context().newCDPSession(page);
  const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, id: 1, radiusX: 1, radiusY: 1, force: 1 }],
  });
  await touch('touchStart', 20, 50);
  for (let x = 30; x <= 120; x += 10) await touch('touchMove', x, 50);
  await touch('touchEnd');
  await frames();
  const list = await calls();
  assert.deepEqual([list[0][0], list.at(-1)[0]], ['press', 'release']);
  assert.deepEqual(moves(list), Array.from({ length: 10 }, (_, i) => [1, 30 + 10 * i, 50]));
});

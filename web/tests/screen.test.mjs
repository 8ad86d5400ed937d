// The page on a phone's screen, smaller than the area: the area scales down
// to show whole, every control inside the viewport, and a drag still lands
// on the twips it points at; and the address that opens an example at start.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { area, charges, example, first, launch, openPage, sceneNow, serveSite, warning } from './support.mjs';

let site;
before(async () => {
  site = await serveSite();
});
after(() => site.close());

// A phone of 360 by 640 CSS pixels at three device pixels to one, either way up.
async function phone(width, height, path = '/') {
  const browser = await launch({ viewport: { width, height }, deviceScaleFactor: 3 });
  const { page, seen } = await openPage(browser.context, site.origin, path);
  return { browser, page, seen };
}

const controls = ['window', 'client', 'addq', 'addqm', 'delq', 'go', 'qtxt', 'VQ', 'densit', 'density', 'clear',
  'zorvint'];

for (const [width, height] of [[360, 640], [640, 360]]) {
  test(`at ${width}×${height} the whole area and every control are on the screen, and a drag lands where it points`, async () => {
    const { browser, page, seen } = await phone(width, height);
    try {
      const boxes = await page.evaluate((ids) => ids.map((id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return { id, left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      }), controls);
      // The window on the screen whole; every control in it, as far as the
      // window shows it ("стереть" reaches a pixel past the area's edge, as
      // on the desktop, and the window cuts it there).
      const [win, canvas] = boxes;
      assert.ok(win.left >= 0 && win.top >= 0 && win.right <= width + 0.01 && win.bottom <= height + 0.01,
        `the window at ${JSON.stringify(win)}`);
      for (const b of boxes.slice(1)) {
        const shown = Math.min(b.right, win.right) - Math.max(b.left, win.left);
        assert.ok(b.left >= win.left && b.top >= win.top && shown >= (b.right - b.left) * 0.9,
          `${b.id} at ${JSON.stringify(b)}`);
      }
      // The scale the page laid the area out at: its box is the layout's,
      // rounded to the layout's own fractions of a pixel.
      const scale = Number(await page.evaluate(() => document.documentElement.style.getPropertyValue('--s')));
      assert.ok(Math.abs(canvas.right - canvas.left - area.width * scale) < 0.05, `scale ${scale}`);
      assert.ok(scale <= Math.min(width / area.width, height / area.height) && scale > 0.7, `scale ${scale}`);
      // From the charge's centre to (1500, 4000) twips, in the page's own pixels.
      const at = (x, y) => [canvas.left + (x / 15) * scale, canvas.top + (y / 15) * scale];
      await page.mouse.move(...at(first.x, first.y));
      await page.mouse.down();
      await page.mouse.move(...at(2000, 3000), { steps: 4 });
      await page.mouse.move(...at(1500, 4000), { steps: 4 });
      await page.mouse.up();
      const [[x, y]] = await sceneNow(page);
      assert.ok(Math.abs(x - 1500) < 0.01 && Math.abs(y - 4000) < 0.01, `${x} ${y}`);
      assert.deepEqual(seen.errors, []);
    } finally {
      await browser.close();
    }
  });
}

test('?example=N opens example N at start, with nothing to undo; anything else is the start-up scene', async () => {
  const browser = await launch();
  try {
    const cases = [
      ['?example=4', charges(example('4-quadrupole.txt'))],
      ['?example=1', charges(example('1-dipole.txt'))],
      ['?example=0', [[first.x, first.y, 12]]],
      ['?example=7', [[first.x, first.y, 12]]],
      ['?example=4x', [[first.x, first.y, 12]]],
      ['?example=', [[first.x, first.y, 12]]],
    ];
    for (const [query, want] of cases) {
      const { page, seen } = await openPage(browser.context, site.origin, `/${query}`);
      assert.deepEqual(await sceneNow(page), want, query);
      await page.keyboard.press('Control+z');
      assert.deepEqual(await sceneNow(page), want, `${query}: the lesson starts there`);
      assert.equal(await warning(page), '', query);
      assert.deepEqual(seen.errors, [], query);
      await page.close();
    }
  } finally {
    await browser.close();
  }
});

// The page starts as the window does, and "строй" draws.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { blackPixels, build, freshPages, pixelAt } from './support.mjs';

let page, seen;
freshPages((opened) => ({ page, seen } = opened));

test('the page starts with one charge of +12 in the middle, no error, nothing fetched elsewhere', async () => {
  // The first charge is centred in the outer window, as Load puts it:
  // 3787.5, 2887.5 twips.
  assert.equal(await pixelAt(page, 252.5, 192.5), 0xff0000);
  assert.equal(await pixelAt(page, 20, 100), 0xc0c0c0);
  assert.equal(await page.textContent('#qtxt'), 'q(1)= 12');
  assert.equal(await page.getAttribute('#VQ', 'aria-valuenow'), '12');
  assert.equal(await page.getAttribute('#density', 'aria-valuenow'), '1');
  assert.equal(await page.textContent('#go'), 'строй');
  // Let anything loaded late show up too.
  await page.waitForLoadState('networkidle');
  assert.deepEqual(seen.foreign, []);
});

test('"строй" draws the line and "стереть" takes it away', async () => {
  // The circle's outline is black too.
  const before = await blackPixels(page);
  await build(page);
  const drawn = await blackPixels(page);
  assert.ok(drawn > before + 100, `${before} black pixels before "строй", ${drawn} after`);
  await page.click('#clear');
  assert.equal(await blackPixels(page), before);
  assert.equal(await pixelAt(page, 252.5, 192.5), 0xff0000);
});

// As the window lays its controls out and names them: each at its place,
// each button's and label's spoken name starting with what it shows, Tab
// going round them in the window's order.
const controls = [
  ['addq', 0, 47, 'доб(+q)', 'доб(+q): добавить положительный заряд'],
  ['addqm', 46, 45, 'доб(-q)', 'доб(-q): добавить отрицательный заряд'],
  ['delq', 90, 71, 'удалить', 'удалить: удалить выбранный заряд'],
  ['go', 160, 40, 'строй', 'строй: построить линии'],
  ['qtxt', 200, 55, 'q(1)= 12', 'Заряд q(1)= 12'],
  ['VQ', 256, 82, '', 'Величина заряда'],
  ['densit', 338, 27, 'lmax', 'lmax: подпись длины линии'],
  ['density', 365, 82, '', 'Длина линии'],
  ['clear', 447, 51, 'стереть', 'стереть: стереть линии'],
];

test('the controls stand where the window has them, named by what they show', async () => {
  for (const [id, left, width, text, said] of controls) {
    const box = await page.$eval(`#${id}`, (e) => {
      const r = e.getBoundingClientRect();
      return { left: r.left, width: r.width, text: e.textContent, said: e.getAttribute('aria-label') };
    });
    assert.deepEqual(box, { left, width, text, said }, id);
  }
  const order = [];
  for (let k = 0; k < 9; k++) {
    order.push(await page.evaluate(() => document.activeElement.id));
    await page.keyboard.press('Tab');
  }
  // The drawing area last, for its keys.
  assert.deepEqual(order, ['addq', 'addqm', 'delq', 'go', 'VQ', 'clear', 'density', 'client', 'addq']);
});

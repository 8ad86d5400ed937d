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

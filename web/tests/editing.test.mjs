// The charges as the user edits them with the buttons and the mouse, each
// change one step to undo; what the page holds is read back from the scene
// it saves.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { blackPixels, build, colour, first, freshPages, openScene, pixelAt, sceneFile, sceneNow } from './support.mjs';

let page;
freshPages((opened) => ({ page } = opened));

const client = { width: 7455, height: 5295, strip: 270, R: 100 };

test('the add buttons put a charge of +12 or -12 inside the area, "доб(+q)" erasing the lines', async () => {
  await build(page);
  await page.click('#addq');
  const lines = await blackPixels(page);
  await page.click('#clear');
  assert.equal(await blackPixels(page), lines, 'no line left after "доб(+q)"');
  await build(page);
  await page.click('#addqm');
  const kept = await blackPixels(page);
  await page.click('#clear');
  assert.ok(kept > (await blackPixels(page)), '"доб(-q)" keeps the lines');

  const s = await sceneNow(page);
  assert.equal(s.length, 3);
  // The positive one keeps 3 R off the right and bottom edges, the negative R.
  for (const [[x, y, q], v, span] of [[s[1], 12, 4], [s[2], -12, 2]]) {
    assert.equal(q, v);
    assert.ok(x >= client.R && x <= client.width - (span - 1) * client.R, `x ${x}`);
    assert.ok(y >= client.strip + client.R && y <= client.height - (span - 1) * client.R, `y ${y}`);
    assert.equal(await pixelAt(page, x / 15, y / 15), v > 0 ? colour.red : colour.blue);
  }
});

test('with fifty charges the add buttons add nothing', async () => {
  const full = Array.from({ length: 50 }, (_, i) => [200 + 140 * i, 2000 + 40 * i, 12]);
  assert.equal(await openScene(page, 'full.txt', sceneFile(full)), '');
  await page.click('#addq');
  await page.click('#addqm');
  assert.deepEqual(await sceneNow(page), full);
});

test('a drag moves the charge, held below the strip, and is one step to undo and redo', async () => {
  await page.mouse.move(first.px, first.py);
  await page.mouse.down();
  await page.mouse.move(150, 120, { steps: 5 });
  await page.mouse.move(100, 2, { steps: 5 });
  await page.mouse.up();
  // The pointer moving on with no button held takes no charge with it.
  await page.mouse.move(300, 300, { steps: 3 });
  assert.deepEqual(await sceneNow(page), [[1500, 270, 12]]);
  assert.equal(await pixelAt(page, 100, 22), colour.red);
  assert.equal(await pixelAt(page, first.px, first.py), colour.background);

  await page.keyboard.press('Control+z');
  assert.deepEqual(await sceneNow(page), [[first.x, first.y, 12]]);
  await page.keyboard.press('Control+Shift+z');
  assert.deepEqual(await sceneNow(page), [[1500, 270, 12]]);
  await page.keyboard.press('Control+z');
  await page.keyboard.press('Control+y');
  assert.deepEqual(await sceneNow(page), [[1500, 270, 12]]);
});

test('a press on the background moves nothing and makes no step', async () => {
  await page.mouse.move(60, 300);
  await page.mouse.down();
  await page.mouse.move(first.px, first.py, { steps: 4 });
  await page.mouse.up();
  assert.deepEqual(await sceneNow(page), [[first.x, first.y, 12]]);
  await page.keyboard.press('Control+z');
  assert.deepEqual(await sceneNow(page), [[first.x, first.y, 12]]);
});

const three = [[1500, 1500, 12], [3000, 3000, -7], [4500, 1500, 0]];

test('a double-click selects a charge, "удалить" deletes it, the next double-click ends the selection', async () => {
  assert.equal(await openScene(page, 'three.txt', sceneFile(three)), '');
  await page.mouse.dblclick(200, 200);
  assert.equal(await pixelAt(page, 200, 200), colour.grey);
  assert.equal(await page.textContent('#qtxt'), 'q( 2)=-7');
  assert.equal(await page.getAttribute('#VQ', 'aria-valuenow'), '-7');
  // A second double-click on it ends the selection in its colour again.
  await page.mouse.dblclick(200, 200);
  assert.equal(await pixelAt(page, 200, 200), colour.blue);
  await page.click('#delq');
  assert.deepEqual(await sceneNow(page), three, 'nothing selected, nothing deleted');

  await page.mouse.dblclick(100, 100);
  assert.equal(await pixelAt(page, 100, 100), colour.grey);
  await page.click('#delq');
  assert.deepEqual(await sceneNow(page), three.slice(1));
  // The circles moved down a slot take their charges' colours along.
  assert.equal(await pixelAt(page, 100, 100), colour.background);
  assert.equal(await pixelAt(page, 200, 200), colour.blue);
  assert.equal(await pixelAt(page, 300, 100), colour.magenta);
  await page.keyboard.press('Control+z');
  assert.deepEqual(await sceneNow(page), three);
});

test('the only charge is never deleted', async () => {
  await page.mouse.dblclick(first.px, first.py);
  await page.click('#delq');
  assert.deepEqual(await sceneNow(page), [[first.x, first.y, 12]]);
  assert.equal(await pixelAt(page, first.px, first.py), colour.grey);
});

test('an added charge is one step to undo; redo puts it back where it was', async () => {
  await page.click('#addqm');
  const added = await sceneNow(page);
  assert.equal(added.length, 2);
  await page.keyboard.press('Control+z');
  assert.deepEqual(await sceneNow(page), [[first.x, first.y, 12]]);
  assert.equal(await pixelAt(page, added[1][0] / 15, added[1][1] / 15), colour.background);
  await page.keyboard.press('Control+Shift+z');
  assert.deepEqual(await sceneNow(page), added);
});

// The two scroll bars: a step from an arrow, the track or the keyboard is a
// Change at once, a dragged thumb one Change on its release. A Change of VQ
// sets the current charge, one step to undo; one of density sets the length
// of the lines the next build draws.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { blackPixels, build, freshPages, savedScene, sceneNow } from './support.mjs';

let page;
freshPages((opened) => ({ page } = opened));

async function centre(selector) {
  const b = await page.locator(selector).boundingBox();
  return { x: b.x + b.width / 2, y: b.y + b.height / 2 };
}

const value = async (bar) => Number(await page.getAttribute(`#${bar}`, 'aria-valuenow'));
const q1 = async () => (await sceneNow(page))[0][2];

test('each arrow click is a Change of VQ and a step of its own to undo', async () => {
  const less = await centre('#VQ .arrow.less');
  for (let i = 0; i < 3; i++) await page.mouse.click(less.x, less.y);
  assert.equal(await value('VQ'), 9);
  assert.equal(await page.textContent('#qtxt'), 'q( 1)= 9');
  assert.equal(await q1(), 9);
  await page.keyboard.press('Control+z');
  assert.equal(await q1(), 10);
  assert.equal(await value('VQ'), 10);
  await page.keyboard.press('Control+z');
  await page.keyboard.press('Control+z');
  assert.equal(await q1(), 12);
});

test('a dragged thumb changes nothing until it is released, then is one Change', async () => {
  const thumb = await centre('#VQ .thumb');
  await page.mouse.move(thumb.x, thumb.y);
  await page.mouse.down();
  await page.mouse.move(thumb.x - 20, thumb.y, { steps: 4 });
  await page.mouse.move(thumb.x - 35, thumb.y, { steps: 4 });
  const shown = await value('VQ');
  assert.ok(shown < 12, `the thumb shows ${shown} while dragged`);
  assert.equal(await page.textContent('#qtxt'), 'q(1)= 12', 'no Change while dragged');
  await page.mouse.up();
  const v = await value('VQ');
  assert.equal(v, shown);
  assert.equal(await q1(), v);
  assert.match(await page.textContent('#qtxt'), new RegExp(`=\\s*${v}$`));
  // All the moves of the drag were one Change: one undo goes back to 12.
  await page.keyboard.press('Control+z');
  assert.equal(await q1(), 12);
  assert.equal(await value('VQ'), 12);
});

test('the keyboard and the track step the bars by their small and large changes, held to their range', async () => {
  await page.focus('#density');
  await page.keyboard.press('ArrowRight');
  assert.equal(await value('density'), 2);
  await page.keyboard.press('PageDown');
  assert.equal(await value('density'), 18);
  await page.keyboard.press('Home');
  await page.keyboard.press('ArrowLeft');
  assert.equal(await value('density'), 1);
  // A press on the track right of the thumb pages once towards the pointer.
  const track = await page.locator('#density .track').boundingBox();
  await page.mouse.click(track.x + track.width - 3, track.y + track.height / 2);
  assert.equal(await value('density'), 17);
  await page.focus('#VQ');
  await page.keyboard.press('End');
  await page.keyboard.press('ArrowRight');
  assert.equal(await value('VQ'), 50);
  assert.equal(await q1(), 50);
});

test('the density bar sets the length of the lines the next build draws', async () => {
  await build(page);
  const short = await blackPixels(page);
  await page.focus('#density');
  await page.keyboard.press('End');
  assert.match((await savedScene(page)).text, /^density 256$/m);
  // The lines stay as drawn until the next build.
  assert.equal(await blackPixels(page), short);
  await build(page);
  assert.ok((await blackPixels(page)) > short, 'longer lines at density 256');
});

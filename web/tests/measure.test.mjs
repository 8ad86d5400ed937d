// Measuring the field on the page: a Ctrl+press draws the line of the
// potential through its point, the probe reads the field beside the pointer,
// and the family and the arrows are options of "строй".

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { build, first, freshPages, savedScene, settle } from './support.mjs';

let page;
freshPages((opened) => ({ page } = opened));

// How many of the canvas's pixels differ from the background.
function drawnPixels() {
  return page.evaluate(() => {
    const c = document.getElementById('client');
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) n += d[i] !== 0xc0 || d[i + 1] !== 0xc0 || d[i + 2] !== 0xc0;
    return n;
  });
}

// A point of the area at scale 1 on the screen.
async function at(x, y) {
  const box = await page.locator('#client').boundingBox();
  return [box.x + x, box.y + y];
}

async function pressWithCtrl(x, y) {
  await page.keyboard.down('Control');
  await page.mouse.click(...(await at(x, y)));
  await page.keyboard.up('Control');
  await settle(page);
}

test('a Ctrl+press on the background draws the line through it; on a charge, or without Ctrl, none', async () => {
  const start = await drawnPixels();
  await page.mouse.click(...(await at(100, 100)));
  await settle(page);
  assert.equal(await drawnPixels(), start, 'a plain press draws nothing');
  await pressWithCtrl(first.px, first.py);
  assert.equal(await drawnPixels(), start, 'a Ctrl+press on the charge draws nothing');
  await pressWithCtrl(first.px - 60, first.py);
  const drawn = await drawnPixels();
  assert.ok(drawn > start + 200, `${start} pixels drawn before, ${drawn} after`);
  await page.click('#clear');
  await settle(page);
  assert.equal(await drawnPixels(), start);
});

test('the probe shows the potential and the field over the area, off at start and off again', async () => {
  assert.equal(await page.isHidden('#probe'), true);
  await page.mouse.move(...(await at(first.px - 40, first.py)));
  assert.equal(await page.isHidden('#probe'), true, 'off at start');
  await page.keyboard.press('Control+I');
  await page.mouse.move(...(await at(first.px - 40, first.py + 1)));
  assert.equal(await page.isVisible('#probe'), true);
  // 600 twips from +12 nC: 8.99e9 * 12e-9 / (600 / 56700) V.
  assert.equal(await page.textContent('#probe .phi'), 'φ = 10,2 кВ');
  assert.match(await page.textContent('#probe .field'), /^E = [0-9,]+ [кМ]?В\/м$/);
  await page.mouse.move(...(await at(first.px, 5)));
  assert.equal(await page.isHidden('#probe'), true, 'hidden over the strip');
  await page.mouse.move(...(await at(first.px, first.py)));
  assert.equal(await page.textContent('#probe .phi'), 'φ = —', 'no value at the centre');
  await page.keyboard.press('Control+I');
  assert.equal(await page.isHidden('#probe'), true);
});

test('the family and the arrows draw only with "строй", each adding to the picture', async () => {
  await build(page);
  const plain = await drawnPixels();
  for (const key of ['Control+D', 'Control+G']) {
    await page.keyboard.press(key);
    await settle(page);
    assert.equal(await drawnPixels(), plain, `${key} alone draws nothing`);
  }
  await build(page);
  const both = await drawnPixels();
  assert.ok(both > plain + 1000, `${plain} pixels drawn plainly, ${both} with the family and arrows`);
  await page.mouse.click(...(await at(20, 300)), { button: 'right' });
  for (const text of ['Семейство эквипотенциалей', 'Стрелки поля'])
    assert.equal(await page.getAttribute(`.menu [role=menuitemcheckbox]:has-text("${text}")`, 'aria-checked'), 'true');
});

// How many of the canvas's pixels are of the colour, 0xRRGGBB, in the box
// [x, y, width, height] of the area at scale 1, or in all of it.
function pixelsOf(rgb, box) {
  return page.evaluate(([rgb, box]) => {
    const c = document.getElementById('client');
    const k = c.width / c.getBoundingClientRect().width;
    const [x, y, w, h] = box ? box.map((v) => Math.round(v * k)) : [0, 0, c.width, c.height];
    const d = c.getContext('2d').getImageData(Math.max(0, x), Math.max(0, y), w, h).data;
    let n = 0;
    for (let i = 0; i < d.length; i += 4) n += ((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]) === rgb;
    return n;
  }, [rgb, box]);
}

const voltmeterColour = 0x7000a0, sensorColour = 0x005090;

test('the voltmeter comes and goes with its keys; a sensor comes with its keys, moves by a drag and goes from the menu', async () => {
  assert.equal(await pixelsOf(voltmeterColour), 0);
  await page.keyboard.press('Control+Shift+V');
  await settle(page);
  assert.ok(await pixelsOf(voltmeterColour) > 20, 'two probes');
  await page.keyboard.press('Control+Shift+V');
  await settle(page);
  assert.equal(await pixelsOf(voltmeterColour), 0, 'put away, the voltmeter is gone');
  await page.keyboard.press('Control+Shift+E');
  await settle(page);
  const sensor = await pixelsOf(sensorColour);
  assert.ok(sensor > 10, 'a sensor');
  const placed = /sensor (\S+) (\S+)/.exec((await savedScene(page)).text);
  assert.ok(placed, 'the scene file keeps the sensor');
  const [x, y] = [Number(placed[1]) / 15, Number(placed[2]) / 15];
  await page.mouse.move(...(await at(x, y)));
  await page.mouse.down();
  // Far from where it was, so that nothing of it stays there.
  const [tx, ty] = Math.hypot(x - 100, y - 300) > 60 ? [100, 300] : [400, 100];
  await page.mouse.move(...(await at(tx, ty)), { steps: 4 });
  await page.mouse.up();
  await settle(page);
  assert.match((await savedScene(page)).text, new RegExp(`\nsensor ${tx * 15} ${ty * 15}\n`));
  assert.equal(await pixelsOf(sensorColour, [x - 6, y - 6, 12, 12]), 0, 'gone from where it was');
  await page.mouse.click(...(await at(60, 330)), { button: 'right' });
  await page.click('[role=menuitem]:has-text("Убрать датчики")');
  await settle(page);
  assert.equal(await pixelsOf(sensorColour), 0);
});

// The picture the page saves after "строй" is zarion-trace's, pixel for
// pixel: the same lines, circles and clipping at the strip of controls.

import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  build, comparePngs, example, examplesDir, launch, openPage, openScene, savedPicture,
  serveSite, settle, tracedPng,
} from './support.mjs';

let site, browser, dir;
before(async () => {
  site = await serveSite();
  browser = await launch();
  dir = mkdtempSync(join(tmpdir(), 'zarion-scenes-'));
});
after(async () => {
  await browser?.close();
  site?.close();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

// Lines that run up into the strip and out of the area on every side, a
// charge on the area's corner and one of each sign at the largest value.
const edges = `# по краям
0 270 50
7455 5295 -50
3700 300 12
100 2600 -7
7400 2600 0
density 3
`;

const scenes = [
  ...readdirSync(examplesDir).sort().map((name) => ({ name, text: example(name) })),
  { name: 'edges.txt', text: edges },
  // A file with the grid turns it on: it lies under the circles and lines.
  { name: 'grid.txt', text: `${example('4-quadrupole.txt')}grid\n` },
  // And one with the tape: it lies over the circles, under the lines.
  { name: 'tape.txt', text: `${example('1-dipole.txt')}grid\ntape 1134 1701 4536.5 3000.25\n` },
  // And every tool: the voltmeter and sensors read the field where they stand.
  { name: 'tools.txt', text: `${example('1-dipole.txt')}grid\ntape 1134 1701 4536.5 3000.25\n` +
    'voltmeter 2268 1701 4536 1701\nsensor 3402 4536\nsensor 7000 800.5\nsensor 3327.5 2782.5\n' },
];

async function compare(name, text, { keys = [], flags = [], then = async () => {} } = {}) {
  const file = join(dir, name);
  writeFileSync(file, text);
  const { page, seen } = await openPage(browser.context, site.origin);
  try {
    assert.equal(await openScene(page, name, text), '');
    for (const k of keys) await page.keyboard.press(k);
    await build(page);
    await then(page);
    const png = await savedPicture(page);
    const result = await comparePngs(page, png, tracedPng(file, flags));
    assert.deepEqual(result.sizes, [[497, 353], [497, 353]], name);
    assert.equal(result.differ, 0, `${name} ${flags}: ${result.differ} pixels differ, ` +
      `the first at ${JSON.stringify(result.first)}`);
    assert.deepEqual(seen.errors, []);
  } finally {
    await page.close();
  }
}

test('the saved picture after "строй" is zarion-trace --png of the same scene', async (t) => {
  for (const { name, text } of scenes) await t.test(name, () => compare(name, text));
});

test('with an option of the menu on, the picture is zarion-trace\'s with that option', async (t) => {
  const options = [
    { keys: ['Control+l'], flags: ['--precise'] },
    { keys: ['Control+f'], flags: ['--field-lines'] },
    { keys: ['Control+m'], flags: ['--map'] },
    // The family's labels, on the background and over the map.
    { keys: ['Control+d'], flags: ['--family'] },
    { keys: ['Control+d', 'Control+m'], flags: ['--family', '--map'] },
  ];
  for (const o of options)
    await t.test(o.flags.join(' '), () => compare('4-quadrupole.txt', example('4-quadrupole.txt'), o));
});

test('a Ctrl+press after "строй" adds zarion-trace\'s line through its point, with its label', async () => {
  // The pixel (200, 100) of the area, (3000, 1500) in twips.
  const press = async (page) => {
    const box = await page.locator('#client').boundingBox();
    await page.keyboard.down('Control');
    await page.mouse.click(box.x + 200, box.y + 100);
    await page.keyboard.up('Control');
    await settle(page);
  };
  await compare('1-dipole.txt', example('1-dipole.txt'),
    { then: press, flags: ['--through', '3000,1500'] });
});

// A lesson shared as a link: "Ссылка на сцену" puts the page's address with
// the lesson after its "#" on the clipboard, or shows it ready to copy; the
// link opened in another browser is that lesson, to the last pixel of its
// picture; a link that is cut, altered, too big or from a newer version is
// refused with a warning, and the lesson starts as it always does.

import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  build, comparePngs, first, launch, openPage, openScene, savedPicture, sceneFile, sceneNow, serveSite,
  settle, tracedPng, warning,
} from './support.mjs';

let site, dir;
before(async () => {
  site = await serveSite();
  dir = mkdtempSync(join(tmpdir(), 'zarion-link-'));
});
after(() => {
  site?.close();
  if (dir) rmSync(dir, { recursive: true, force: true });
});

// Fifty charges at positions no pointer gives, every value from -50 up.
const fifty = Array.from({ length: 50 }, (_, i) => [
  300 + ((i * 977.123456789) % 6800), 400 + ((i * 331.987654321) % 4700), i * 2 - 50,
]);
const allKeys = ['Control+l', 'Control+f', 'Control+m', 'Control+d', 'Control+g'];
const allFlags = ['--precise', '--field-lines', '--map', '--family', '--arrows'];

async function shareFromMenu(page) {
  await page.mouse.click(60, 300, { button: 'right' });
  await page.click('[role=menuitem]:has-text("Ссылка на сцену")');
}

async function withBrowser(options, f) {
  const browser = await launch(options);
  try {
    return await f(browser.context);
  } finally {
    await browser.close();
  }
}

test('a link made by the command opens, in a fresh browser, the lesson it was made from', async () => {
  const text = sceneFile(fifty, 3);
  const link = await withBrowser({}, async (context) => {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: site.origin });
    const { page, seen } = await openPage(context, site.origin);
    assert.equal(await openScene(page, 'fifty.txt', text), '');
    for (const k of allKeys) await page.keyboard.press(k);
    await shareFromMenu(page);
    await page.waitForFunction(async () => (await navigator.clipboard.readText()).includes('#scene='));
    assert.equal(await warning(page), '', 'nothing to say when the clipboard took it');
    assert.deepEqual(seen.errors, []);
    return page.evaluate(() => navigator.clipboard.readText());
  });
  assert.ok(link.startsWith(`${site.origin}/#scene=1.`), link);
  assert.ok(link.length < 2000 - site.origin.length, `${link.length} characters`);

  const file = join(dir, 'fifty.txt');
  writeFileSync(file, text);
  await withBrowser({}, async (context) => {
    const { page, seen } = await openPage(context, site.origin, link.slice(site.origin.length));
    assert.equal(await warning(page), '');
    assert.deepEqual(await sceneNow(page), fifty, 'positions and values to the bit');
    for (const option of ['Точные линии', 'Силовые линии', 'Карта потенциала', 'Семейство эквипотенциалей',
      'Стрелки поля']) {
      await page.mouse.click(60, 300, { button: 'right' });
      assert.equal(await page.getAttribute(`.menu [role=menuitemcheckbox]:has-text("${option}")`, 'aria-checked'),
        'true', option);
      await page.keyboard.press('Escape');
    }
    await page.keyboard.press('Control+z');
    assert.deepEqual(await sceneNow(page), fifty, 'nothing before the lesson to undo');
    await build(page);
    const result = await comparePngs(page, await savedPicture(page), tracedPng(file, allFlags));
    assert.equal(result.differ, 0, `${result.differ} pixels differ, the first at ${JSON.stringify(result.first)}`);
    assert.deepEqual(seen.errors, []);
  });
});

test('where the browser keeps the clipboard, the link is shown chosen, ready to copy', async () => {
  await withBrowser({}, async (context) => {
    await context.addInitScript(() => {
      navigator.clipboard.writeText = () => Promise.reject(new DOMException('no', 'NotAllowedError'));
    });
    const { page, seen } = await openPage(context, site.origin, '/?example=4');
    await shareFromMenu(page);
    await page.waitForSelector('[role=alertdialog] textarea');
    const shown = await page.evaluate(() => {
      const t = document.querySelector('[role=alertdialog] textarea');
      return { link: t.value, chosen: document.activeElement === t && t.selectionEnd - t.selectionStart };
    });
    assert.match(await warning(page), /буфер обмена/);
    assert.equal(shown.chosen, shown.link.length, 'the whole link chosen');
    assert.ok(shown.link.startsWith(`${site.origin}/?example=4#scene=1.`), shown.link);
    await page.keyboard.press('Enter');
    assert.equal(await warning(page), '');
    // The same address in this tab's bar is the same lesson.
    const before = await sceneNow(page);
    await page.click('#addq'); // a change, so that the lesson must come from the link
    await page.evaluate((l) => new Promise((done) => {
      window.addEventListener('hashchange', () => setTimeout(done, 0), { once: true });
      window.location.hash = new URL(l).hash;
    }), shown.link);
    await settle(page);
    assert.deepEqual(await sceneNow(page), before);
    assert.deepEqual(seen.errors, []);
  });
});

// Version 1's bytes with their check, as the program writes them.
function crc32(bytes) {
  let c = ~0;
  for (const b of bytes) {
    c ^= b;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return ~c >>> 0;
}
function crafted(bytes) {
  const body = [...Buffer.from('scene=1.'), ...bytes];
  const c = crc32(body);
  const all = Buffer.from([...bytes, c & 255, (c >>> 8) & 255, (c >>> 16) & 255, c >>> 24]);
  return `scene=1.${all.toString('base64url')}`;
}
const charge = (q) => [0, q + 50, 0xe0, 0x2e, 0x10, 0x27]; // (3000, 2500) in quarters of a twip
const huge = [2, 62, ...new Uint8Array(new Float64Array([1e300]).buffer), 0x10, 0x27];

test('a link cut, altered, too big or from a newer version is refused and the lesson starts as always', async () => {
  const good = crafted([0, 0, 1, ...charge(12), ...charge(-12)]);
  const broken = 'Не удалось открыть сцену из ссылки.\nСсылка повреждена или обрезана.';
  const cases = [
    ['the good one, for comparison', good, ''],
    ['cut', good.slice(0, -3), broken],
    ['altered', good.slice(0, 12) + (good[12] === 'A' ? 'B' : 'A') + good.slice(13), broken],
    ['characters outside the alphabet', `${good.slice(0, 12)}<b>${good.slice(15)}`, broken],
    ['a newer version', `scene=2.${good.slice(8)}`, 'Не удалось открыть сцену из ссылки.\n' +
      'Ссылку сделала более новая версия программы, чем эта.'],
    ['a huge position', crafted([0, 0, 0, ...huge]), broken],
    ['51 charges', crafted([0, 0, 50, ...Array.from({ length: 51 }, () => charge(1)).flat()]), broken],
    ['a hundred thousand characters', `scene=1.${'A'.repeat(100000)}`, broken],
    ['script', 'scene=1.<img src=x onerror="window.zarionHacked=1">', broken],
  ];
  await withBrowser({}, async (context) => {
    for (const [what, fragment, message] of cases) {
      const { page, seen } = await openPage(context, site.origin, `/#${fragment}`);
      assert.equal(await warning(page), message, what);
      if (message) {
        await page.keyboard.press('Enter');
        assert.deepEqual(await sceneNow(page), [[first.x, first.y, 12]], `${what}: the start-up scene`);
      } else {
        assert.deepEqual(await sceneNow(page), [[3000, 2500, 12], [3000, 2500, -12]], what);
      }
      assert.equal(await page.evaluate(() => window.zarionHacked), undefined, what);
      assert.deepEqual(seen.errors, [], what);
      await page.close();
    }
  });
});

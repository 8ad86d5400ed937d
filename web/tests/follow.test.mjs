// The picture that follows the charges on the page, built by its render
// worker: it is redrawn while a charge is dragged, it is the picture
// zarion-trace draws of the scene, and it stops when the option is off; and
// the page's full screen.

import assert from 'node:assert/strict';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  area, blackPixels, build, comparePngs, first, freshPages, openScene, savedPicture, savedScene, sceneFile,
  tracedPng,
} from './support.mjs';

let page;
freshPages((opened) => ({ page } = opened));

let dir;
before(() => {
  dir = mkdtempSync(join(tmpdir(), 'zarion-follow-'));
});
after(() => rmSync(dir, { recursive: true, force: true }));

// Until the picture asked for last is on the area.
const followed = () =>
  page.waitForFunction(() => document.getElementById('client').getAttribute('aria-busy') === 'false');

// Black pixels in the square of side 2·r pixels around (x, y), the charge's
// own circle left out.
function blackAround(x, y, r = 30) {
  return page.evaluate(([x, y, r]) => {
    const c = document.getElementById('client');
    const d = c.getContext('2d').getImageData(x - r, y - r, 2 * r, 2 * r).data;
    let n = 0;
    for (let v = 0; v < 2 * r; v++) {
      for (let u = 0; u < 2 * r; u++) {
        const i = 4 * (v * 2 * r + u);
        const far = Math.hypot(u - r, v - r) > 8;
        n += far && d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0;
      }
    }
    return n;
  }, [x, y, r]);
}

// What the area shows now (the circles' outlines are black too) stays as it
// is: no picture comes after it.
async function nothingMoreComes() {
  const now = await blackPixels(page);
  await page.evaluate(() => new Promise((r) => setTimeout(r, 400)));
  assert.equal(await blackPixels(page), now);
}

// Counts the render worker's answers as they reach the page, so that a test
// knows one came; set before the worker is made.
function countAnswers() {
  return page.evaluate(() => {
    const Plain = window.Worker;
    window.zarionAnswers = 0;
    window.Worker = class extends Plain {
      constructor(...a) {
        super(...a);
        this.addEventListener('message', () => window.zarionAnswers++);
      }
    };
  });
}
const answers = () => page.evaluate(() => window.zarionAnswers);

// The menu from the keyboard: a right press could land on a charge an
// earlier test placed at random.
async function menuChecked(text) {
  await page.keyboard.press('Shift+F10');
  const checked = await page.getAttribute(`.menu [role=menuitemcheckbox]:has-text("${text}")`, 'aria-checked');
  await page.keyboard.press('Escape');
  return checked === 'true';
}

async function matchesTrace(flags = []) {
  const file = join(dir, 'scene.txt');
  writeFileSync(file, (await savedScene(page)).text);
  const result = await comparePngs(page, await savedPicture(page), tracedPng(file, flags));
  assert.equal(result.differ, 0, `${flags}: ${result.differ} pixels differ, the first at ${JSON.stringify(result.first)}`);
}

test('with the picture following, a drag redraws the lines before the release and ends on the scene\'s picture', async () => {
  await page.click('#addqm');
  await page.keyboard.press('Control+r');
  assert.ok(await menuChecked('Следить за зарядами'));
  await followed();
  assert.ok(await blackAround(first.px, first.py) > 0, 'the lines at once');
  await page.mouse.move(first.px, first.py);
  await page.mouse.down();
  const to = { x: first.px - 120, y: first.py + 60 };
  for (let k = 1; k <= 8; k++) await page.mouse.move(first.px - 15 * k, first.py + 7.5 * k);
  await page.waitForFunction(
    ([x, y]) => {
      const d = document.getElementById('client').getContext('2d').getImageData(x + 8, y - 2, 3, 4).data;
      for (let i = 0; i < d.length; i += 4) if (d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0) return true;
      return false;
    },
    [to.x, to.y],
  );
  assert.equal(await page.textContent('#go'), 'строй', 'the page is never busy building');
  await page.mouse.up();
  await followed();
  await matchesTrace();

  // Off, nothing follows: a new charge erases the drawing, and no picture
  // comes to replace it.
  await page.keyboard.press('Control+r');
  assert.equal(await menuChecked('Следить за зарядами'), false);
  await page.click('#addq');
  await nothingMoreComes();
});

test('the followed picture with every option is zarion-trace\'s, and the same as "строй" draws', async () => {
  const keys = ['Control+l', 'Control+f', 'Control+m', 'Control+d', 'Control+g'];
  await page.click('#addqm');
  await page.click('#addq');
  for (const k of keys) await page.keyboard.press(k);
  await build(page);
  const built = await page.evaluate(() => document.getElementById('client').toDataURL());
  await page.keyboard.press('Control+r');
  await followed();
  const shown = await page.evaluate(() => document.getElementById('client').toDataURL());
  assert.ok(shown === built, 'the worker\'s picture is the one "строй" drew on the page');
  await matchesTrace(['--precise', '--field-lines', '--map', '--family', '--arrows']);
  // "строй" with the option on asks the worker, and "стереть" drops what
  // comes.
  await page.click('#go');
  await page.click('#clear');
  await nothingMoreComes();
});

// Forty-nine charges with the longest lines, a build the worker takes a while
// over; one more can still be added.
const longest = sceneFile(Array.from({ length: 49 }, (_, i) => [400 + (i % 10) * 700, 600 + Math.floor(i / 10) * 900,
  i % 2 ? 12 : -12]), 256);

test('a picture on its way when the drawing is cleared or following is turned off is not shown', async () => {
  await countAnswers();
  assert.equal(await openScene(page, 'longest.txt', longest), '');
  await page.keyboard.press('Control+r');
  await followed();
  // Each act is done in one task of the page's, and what the area shows then
  // read in it, so that the picture it asked for is still on its way however
  // fast the worker builds (on threads, the page isolated by the service
  // worker, it can come back sooner than two clicks take).
  for (const act of ['clear', 'off']) {
    const done = await page.evaluate((act) => {
      const asked = window.zarionAnswers;
      if (act === 'clear') {
        document.getElementById('go').click();
        document.getElementById('clear').click();
      } else {
        document.getElementById('addq').click();
        document.dispatchEvent(new KeyboardEvent('keydown', { key: 'r', code: 'KeyR', ctrlKey: true, bubbles: true }));
      }
      const c = document.getElementById('client');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let black = 0;
      for (let i = 0; i < d.length; i += 4) black += d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0;
      return { asked, black, onItsWay: window.zarionAnswers === asked };
    }, act);
    assert.ok(done.onItsWay, `${act}: the answer is still on its way`);
    await page.waitForFunction((n) => window.zarionAnswers > n, done.asked);
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => setTimeout(r, 0))));
    assert.equal(await blackPixels(page), done.black, `${act}: the picture that came is not shown`);
  }
  assert.equal(await menuChecked('Следить за зарядами'), false);
});

// A headless browser keeps its window's size in full screen: the test gives
// the page the screen's size as a browser on a screen does.
test('full screen from the menu fills the screen, and Esc leaves it', async () => {
  await page.keyboard.press('Shift+F10');
  await page.click('[role=menuitemcheckbox]:has-text("Во весь экран")');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  assert.ok(await menuChecked('Во весь экран'));
  await page.setViewportSize({ width: 1280, height: 720 });
  await page.waitForFunction(() => Number(document.documentElement.style.getPropertyValue('--s')) > 1.5);
  const fit = await page.evaluate(() => {
    const r = document.getElementById('window').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
  assert.ok(Math.abs(fit.height - 720) < 2 && fit.width <= 1280 && Math.abs(fit.left * 2 + fit.width - 1280) < 2,
    JSON.stringify(fit));
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.fullscreenElement === null);
  await page.setViewportSize(area);
  await page.waitForFunction(() => Number(document.documentElement.style.getPropertyValue('--s')) === 1);
  assert.equal(await menuChecked('Во весь экран'), false);
  // F11 asks for full screen too, where the browser gives the page the key.
  await page.keyboard.press('F11');
  await page.waitForFunction(() => document.fullscreenElement !== null);
  await page.keyboard.press('Escape');
  await page.waitForFunction(() => document.fullscreenElement === null);
});

// The page in each language: every text it shows or says from that
// language's catalogue, none wider than its control, ?lang= in the address,
// and a choice from the menu applied at once, with the lesson, and kept.

import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { first, launch, openPage, sceneNow, serveSite } from './support.mjs';

let site, browser;
before(async () => {
  site = await serveSite();
  browser = await launch();
});
after(async () => {
  await browser?.close();
  site?.close();
});

// Each language named in itself, as its menu lists them.
const languages = [['ru', 'Русский'], ['en', 'English'], ['uk', 'Українська'], ['de', 'Deutsch'],
  ['es', 'Español']];

// A text of a language that is not Russian: English, German and Spanish keep
// no Cyrillic letter; Ukrainian, which shares most of them, none of the
// letters Russian alone writes.
function ofTheLanguage(code, text) {
  return code === 'uk' ? !/[ыэъёЫЭЪЁ]/.test(text) : !/[\u0400-\u04ff]/.test(text);
}

// What the page shows and says: its title, every control's text, spoken
// name, description and tooltip, the area's names, and the menu with its
// examples, the languages left out, each named in itself.
async function pageTexts(page) {
  const texts = await page.evaluate(() => {
    const t = [document.title];
    for (const el of document.querySelectorAll('#window > *, #client')) {
      t.push(el.value ?? '', el.textContent, el.getAttribute('aria-label') ?? '',
        el.getAttribute('aria-description') ?? '', el.title ?? '');
    }
    return t;
  });
  await page.mouse.click(60, 300, { button: 'right' });
  await page.click('[role=menu] [aria-haspopup=menu] >> nth=0');
  texts.push(...await page.$$eval('[role=menu] .text', (l) => l.map((e) => e.textContent)));
  await page.keyboard.press('Escape');
  await page.keyboard.press('Escape');
  return texts.filter((t) => !languages.some(([, name]) => t === name));
}

// The controls whose text overflows them: its width past the room inside.
function overflowing(page) {
  return page.evaluate(() => {
    const out = [];
    for (const el of document.querySelectorAll('#window > button, #window > .label')) {
      const r = document.createRange();
      r.selectNodeContents(el);
      const s = getComputedStyle(el);
      const room = el.clientWidth - parseFloat(s.paddingLeft) - parseFloat(s.paddingRight);
      if (r.getBoundingClientRect().width > room + 0.01) out.push(`${el.id}: ${el.textContent}`);
    }
    return out;
  });
}

test('in each language of ?lang= every text comes from its catalogue, and each fits', async () => {
  for (const [code] of languages) {
    const { page, seen } = await openPage(browser.context, site.origin, `/?lang=${code}`);
    assert.equal(await page.getAttribute('html', 'lang'), code);
    if (code !== 'ru') {
      for (const t of await pageTexts(page)) assert.ok(ofTheLanguage(code, t), `${code}: ${t}`);
    }
    assert.deepEqual(await overflowing(page), [], code);
    // A caption shortened for want of room shows the whole in its tooltip,
    // and a screen reader says it whole.
    for (const id of ['addq', 'addqm', 'delq', 'go', 'clear']) {
      const tip = await page.getAttribute(`#${id}`, 'title');
      if (tip) assert.ok((await page.getAttribute(`#${id}`, 'aria-label')).startsWith(tip), `${code} ${id}`);
    }
    assert.deepEqual(seen.errors, []);
    await page.close();
  }
});

test('?lang=de speaks German and the probe writes numbers as German does; English writes a point', async () => {
  const cases = [['de', 'los', 'φ = 10,2 kV'], ['en', 'build', 'φ = 10.2 kV'], ['ru', 'строй', 'φ = 10,2 кВ'],
    ['xx', 'строй', 'φ = 10,2 кВ']];
  for (const [code, go, phi] of cases) {
    const { page } = await openPage(browser.context, site.origin, `/?lang=${code}`);
    assert.equal(await page.textContent('#go'), go, code);
    await page.keyboard.press('Control+I');
    const box = await page.locator('#client').boundingBox();
    await page.mouse.move(box.x + first.px - 40, box.y + first.py + 1);
    assert.equal(await page.textContent('#probe .phi'), phi, code);
    await page.close();
  }
});

test('a language chosen in the menu applies at once to the same lesson and is kept across a reload', async () => {
  const { page, seen } = await openPage(browser.context, site.origin);
  await page.click('#addq');
  const lesson = await sceneNow(page);
  assert.equal(lesson.length, 2);
  await page.mouse.click(60, 300, { button: 'right' });
  await page.click('[role=menuitem]:has-text("Язык")');
  const names = await page.$$eval('[role=menu] >> nth=1 >> [role^=menuitem] .text', (l) => l.map((e) => e.textContent));
  assert.deepEqual(names, languages.map(([, name]) => name));
  await Promise.all([page.waitForEvent('load'), page.click('[role=menuitemcheckbox]:has-text("English")')]);
  await page.evaluate(() => window.zarionReady);
  assert.equal(await page.textContent('#go'), 'build');
  assert.equal(await page.textContent('#addq'), 'add(+q)');
  assert.deepEqual(await sceneNow(page), lesson, 'the lesson as it was');
  await page.reload();
  await page.evaluate(() => window.zarionReady);
  assert.equal(await page.textContent('#go'), 'build', 'kept across a reload');
  assert.equal(await page.getAttribute('html', 'lang'), 'en');
  // The address still chooses for itself.
  await page.goto(`${site.origin}/?lang=uk`);
  await page.evaluate(() => window.zarionReady);
  assert.equal(await page.textContent('#go'), 'будуй');
  assert.deepEqual(seen.errors, []);
  await page.evaluate(() => localStorage.clear());
  await page.close();
});

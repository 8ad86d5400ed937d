// Scenes opened through the file chooser and the menu's examples, saved as
// downloads, refused with the desktop's Russian warning; the menu itself.

import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { test } from 'node:test';
import { charges, colour, example, examplesDir, first, freshPages, openScene, pixelAt, savedScene, sceneFile, sceneNow, warning } from './support.mjs';

let page;
freshPages((opened) => ({ page } = opened));

const scene = sceneFile([[1000.25, 2000, 50], [6000, 4000.125, -50], [7455, 5295, 0]], 7);

test('a scene saved after it was opened is the text that was opened', async () => {
  assert.equal(await openScene(page, 'урок.txt', scene), '');
  const saved = await savedScene(page);
  assert.equal(saved.text, scene);
  assert.match(saved.name, /\.txt$/);
  assert.equal(await page.getAttribute('#density', 'aria-valuenow'), '7');
  assert.equal(await page.getAttribute('#VQ', 'aria-valuenow'), '50');
  assert.equal(await pixelAt(page, 1000.25 / 15, 2000 / 15), colour.red);
  // Opening is one step to undo.
  await page.keyboard.press('Control+z');
  assert.deepEqual(await sceneNow(page), [[first.x, first.y, 12]]);
});

const bad = [
  { name: 'value.txt', text: '1000 1000 51\n', says: /Строка 1: .*от -50 до 50/ },
  { name: 'junk.txt', text: '# сцена\n1000 1000 12\nэто не заряд\n', says: /Строка 3/ },
  { name: 'empty.txt', text: '# ни одного заряда\n', says: /нет ни одного заряда/ },
  { name: 'far.txt', text: '1000 100 12\n', says: /Строка 1: центр \(1000; 100\) вне области/ },
  { name: 'density.txt', text: 'density 0\n1000 1000 12\n', says: /Строка 1/ },
  { name: 'crowd.txt', text: '1000 1000 1\n'.repeat(51), says: /Строка 51: зарядов больше 50/ },
  { name: 'picture.png', text: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0xff, 0xfe, 0, 1, 10]),
    says: /не текстовый файл/ },
  // One byte more than a scene may have, though every line would read.
  { name: 'big.txt', text: `1000 1000 12\n${'#'.repeat(4 << 20)}\n`, says: /Файл больше 4 МиБ/ },
];

test('a file that is no scene is refused with a warning, the scene left as it was', async () => {
  const before = (await savedScene(page)).text;
  for (const b of bad) {
    const message = await openScene(page, b.name, b.text);
    assert.ok(message.startsWith(`Не удалось открыть сцену из файла «${b.name}».`), message);
    assert.match(message, b.says, b.name);
    assert.equal(await page.textContent('[role=alertdialog] .title'), 'Зарион');
    await page.click('[role=alertdialog] button');
    assert.equal(await warning(page), '');
    assert.equal((await savedScene(page)).text, before, b.name);
  }
  // A refused file is no step: undo has nothing to take back.
  await page.keyboard.press('Control+z');
  assert.equal((await savedScene(page)).text, before);
});

const texts = ['Открыть сцену…', 'Сохранить сцену…', 'Примеры', 'Сохранить рисунок…',
  'Копировать рисунок', 'Печать…', 'Отменить', 'Повторить', 'Точные линии', 'Силовые линии',
  'Карта потенциала'];

const items = () =>
  page.$$eval('[role=menu] [role^=menuitem]', (l) =>
    l.map((e) => ({
      text: e.querySelector('.text').textContent,
      disabled: e.getAttribute('aria-disabled') === 'true',
    })));

test('a right press on the background opens the menu of commands, on a charge it does not', async () => {
  await page.mouse.click(first.px, first.py, { button: 'right' });
  assert.equal(await page.$('[role=menu]'), null);
  await page.mouse.click(60, 300, { button: 'right' });
  const shown = await items();
  for (const text of texts) assert.ok(shown.some((i) => i.text === text), `"${text}" in the menu`);
  // Nothing has been done yet, so nothing can be undone or redone.
  assert.ok(shown.find((i) => i.text === 'Отменить').disabled);
  assert.ok(shown.find((i) => i.text === 'Повторить').disabled);
  await page.keyboard.press('Escape');
  assert.equal(await page.$('[role=menu]'), null);
});

// The window's menu lists the same.
const menu = [
  ['Открыть сцену…', 'Ctrl+O', false], ['Сохранить сцену…', 'Ctrl+S', false], ['Примеры', '▸', false],
  'separator',
  ['Сохранить рисунок…', 'Ctrl+E', false], ['Сохранить рисунок SVG…', '', false],
  ['Копировать рисунок', 'Ctrl+C', false], ['Печать…', 'Ctrl+P', false], ['Ссылка на сцену', '', false],
  'separator',
  ['Отменить', 'Ctrl+Z', false], ['Повторить', 'Ctrl+Shift+Z', false],
  'separator',
  ['Точные линии', 'Ctrl+L', true], ['Силовые линии', 'Ctrl+F', true], ['Карта потенциала', 'Ctrl+M', true],
  ['Семейство эквипотенциалей', 'Ctrl+D', true], ['Стрелки поля', 'Ctrl+G', true],
  'separator',
  ['Во весь экран', 'F11', true], ['Следить за зарядами', 'Ctrl+R', true],
  'separator',
  ['Зонд', 'Ctrl+I', true], ['Сетка', 'Ctrl+K', true], ['Рулетка', 'Ctrl+Shift+L', true],
  ['Вольтметр', 'Ctrl+Shift+V', true], ['Датчик поля', 'Ctrl+Shift+E', false], ['Убрать датчики', '', false],
  'separator',
  ['Язык', '▸', false],
];

test('the menu lists the window\'s commands in its order, with its keys and check marks', async () => {
  await page.mouse.click(60, 300, { button: 'right' });
  const shown = await page.$$eval('[role=menu] > *', (l) =>
    l.map((e) => (e.getAttribute('role') === 'separator' ? 'separator' : [
      e.querySelector('.text').textContent,
      e.querySelector('.keys').textContent,
      e.getAttribute('role') === 'menuitemcheckbox',
    ])));
  assert.deepEqual(shown, menu);
  await page.keyboard.press('Escape');
  // Ctrl+Y redoes as Ctrl+Shift+Z does.
  await page.click('#addq');
  await page.keyboard.press('Control+z');
  await page.keyboard.press('Control+y');
  assert.equal((await sceneNow(page)).length, 2);
});

test('an example chosen from the menu is opened as its file reads', async () => {
  await page.mouse.click(60, 300, { button: 'right' });
  await page.click('[role=menuitem]:has-text("Примеры")');
  const entries = await page.$$('[role=menu] >> nth=1 >> [role=menuitem]');
  // Each named by its file's first comment, in the files' order.
  const titles = readdirSync(examplesDir).sort()
    .map((f) => example(f).split('\n')[0].replace(/^#\s*/, '').trim());
  const shown = await Promise.all(entries.map((e) => e.$eval('.text', (t) => t.textContent)));
  assert.deepEqual(shown, titles);
  const patches = await page.evaluate(() => window.zarionPatches);
  await entries[2].click();
  // The example is fetched first; the area shows it once it has come.
  await page.waitForFunction((n) => window.zarionPatches > n, patches);
  assert.equal(await warning(page), '');
  assert.deepEqual(await sceneNow(page), charges(example('3-capacitor.txt')));
  assert.equal(await page.getAttribute('#density', 'aria-valuenow'), '8');
});

test('a right press between two pixels opens the menu and chooses nothing on its release', async () => {
  // The menu opens with its first entry under the pointer: the release of
  // the same press is no choice.
  await page.evaluate(() => {
    window.zarionAsked = false;
    document.getElementById('open-file').addEventListener('click', (e) => {
      e.preventDefault();
      window.zarionAsked = true;
    });
  });
  await page.mouse.click(46.7, 60, { button: 'right' });
  assert.ok(await page.$('[role=menu]'), 'the menu stays open');
  assert.equal(await page.evaluate(() => window.zarionAsked), false, 'nothing asked for a file');
  await page.keyboard.press('Escape');
});

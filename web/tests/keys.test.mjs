// The drawing area from the keyboard alone: Tab reaches it, its keys pick,
// move, change, add, select and delete charges as in the window, the live
// region says what each did, and the area's description follows the scene.

import assert from 'node:assert/strict';
import { test } from 'node:test';
import { colour, first, freshPages, pixelAt, sceneNow } from './support.mjs';

let page;
freshPages((opened) => ({ page } = opened));

const focused = () => page.evaluate(() => document.activeElement.id);
const said = () => page.textContent('#said');
const described = () => page.getAttribute('#client', 'aria-description');

async function toTheArea() {
  for (let k = 0; k < 8 && (await focused()) !== 'client'; k++) await page.keyboard.press('Tab');
  assert.equal(await focused(), 'client');
}

test('alone the keys place two charges and move one by a centimetre, and the page says so', async () => {
  let pointed = 0;
  await page.exposeFunction('pointed', () => pointed++);
  await page.evaluate(() => document.addEventListener('pointerdown', () => window.pointed(), true));
  await toTheArea();
  await page.keyboard.press('Insert');
  assert.match(await said(), /^Добавлен\. Заряд 2 из 2: 12 нКл, x \d+,\d+ см, y \d+,\d+ см$/);
  await page.keyboard.press('Shift+Insert');
  await page.keyboard.press('PageUp');
  const before = await sceneNow(page);
  assert.equal(before.length, 3);
  assert.equal(before[2][2], -12);
  for (let k = 0; k < 10; k++) await page.keyboard.press('ArrowRight');
  const after = await sceneNow(page);
  assert.ok(Math.abs(after[1][0] - (before[1][0] + 567)) < 1e-9, `${after[1][0]}`);
  assert.equal(after[1][1], before[1][1]);
  assert.equal(await pixelAt(page, after[1][0] / 15, after[1][1] / 15), colour.red);
  assert.equal(await page.textContent('#qtxt'), 'q( 2)= 12');

  const now = await said();
  assert.match(now, /^Заряд 2 из 3: 12 нКл, x \d+,\d+ см, y \d+,\d+ см$/);
  assert.ok((await described()).startsWith(`Зарядов: 3. В фокусе: ${now}.`), await described());
  assert.equal(await page.getAttribute('#said', 'aria-live'), 'polite');
  assert.equal(await page.getAttribute('#client', 'role'), 'application');

  // A sensor from its menu keys takes the area's keys; moved, it reads the
  // field where it stands, and a charge moved after it is said with its new
  // reading.
  await page.keyboard.press('Control+Shift+E');
  assert.equal(await focused(), 'client');
  await page.keyboard.press('ArrowUp');
  assert.match(await said(),
    /^Датчик 1 из 1: x \d+,\d+ см, y \d+,\d+ см, напряжённость \d+(,\d+)? [кМ]?В\/м, \d+°, потенциал −?\d+(,\d+)? [кМ]?В$/);
  await page.keyboard.press('PageDown');
  await page.keyboard.press('Shift+ArrowDown');
  assert.match(await said(), /^Заряд 1 из 3: .*\. Датчик 1: .*В\/м, \d+°, .*В\.$/);
  assert.match(await described(), /Датчиков: 1\./);
  assert.equal(pointed, 0);
  assert.equal(await focused(), 'client');
});

test('each key of the area does on the page what it does in the window', async () => {
  await toTheArea();
  const cases = [
    ['ArrowLeft', { x: first.x - 56.7 }],
    ['Shift+ArrowUp', { y: first.y - 567 }],
    ['Control+ArrowDown', { y: first.y - 567 + 15 }],
    ['Equal', { q: 13 }],
    ['Shift+Equal', { q: 23 }],
    ['NumpadAdd', { q: 24 }],
    ['Minus', { q: 23 }],
    ['Shift+Minus', { q: 13 }],
    ['NumpadSubtract', { q: 12 }],
  ];
  let x = first.x, y = first.y, q = 12;
  for (const [key, change] of cases) {
    await page.keyboard.press(key);
    ({ x = x, y = y, q = q } = change);
    const [c] = await sceneNow(page);
    assert.ok(Math.abs(c[0] - x) < 1e-9 && Math.abs(c[1] - y) < 1e-9, `${key}: ${c}`);
    assert.equal(c[2], q, key);
    assert.equal(await focused(), 'client', key);
  }
  assert.equal(await said(), 'Заряд 1: 12 нКл');

  // In a German or Spanish layout "+" and "-" stand on other keys: the value
  // follows the character, as in the window.
  for (const [code, key, q] of [['BracketRight', '+', 13], ['Slash', '-', 12]]) {
    await page.evaluate(([code, key]) => document.getElementById('client').dispatchEvent(
      new KeyboardEvent('keydown', { code, key, bubbles: true, cancelable: true })), [code, key]);
    assert.equal(await page.textContent('#qtxt'), `q( 1)= ${q}`, `${code} typing ${key}`);
  }

  // Delete takes the selected charge alone; Enter selects as a double-click.
  await page.keyboard.press('Delete');
  assert.equal(await said(), 'Нет выбранного заряда: выберите его клавишей Enter.');
  await page.keyboard.press('Shift+Insert');
  await page.keyboard.press('PageDown');
  assert.equal(await page.textContent('#qtxt'), 'q( 1)= 12');
  await page.keyboard.press('NumpadEnter');
  assert.equal(await said(), 'Заряд 1 выбран: Delete удалит его.');
  assert.equal(await pixelAt(page, x / 15, y / 15), colour.grey);
  await page.keyboard.press('Delete');
  assert.equal(await said(), 'Заряд 1 удалён. Зарядов: 1.');
  const [left] = await sceneNow(page);
  assert.equal(left[2], -12);
  await page.keyboard.press('Enter');
  await page.keyboard.press('Delete');
  assert.equal(await said(), 'Последний заряд не удаляется.');
  // Said twice, the same words are a change of the live region too.
  await page.keyboard.press('Delete');
  const once = await said();
  await page.keyboard.press('Delete');
  assert.notEqual(await said(), once);
  assert.equal((await said()).trim(), once);
});

test('the keys are the controls\' while a control has the focus, and the frames show the area\'s', async () => {
  await page.focus('#addq');
  await page.keyboard.press('Insert');
  await page.keyboard.press('ArrowRight');
  await page.focus('#VQ');
  await page.keyboard.press('Equal');
  const [c, more] = await sceneNow(page);
  assert.deepEqual(c, [first.x, first.y, 12]);
  assert.equal(more, undefined);
  assert.equal(await page.isVisible('#item-focus'), false);
  assert.equal(await page.isVisible('#area-focus'), false);

  await toTheArea();
  assert.equal(await page.isVisible('#area-focus'), true);
  const ring = await page.locator('#item-focus').boundingBox();
  const area = await page.locator('#client').boundingBox();
  const cx = ring.x + ring.width / 2 - area.x, cy = ring.y + ring.height / 2 - area.y;
  assert.ok(Math.abs(cx - first.px) < 1 && Math.abs(cy - first.py) < 1, `${cx} ${cy}`);
  await page.keyboard.press('Tab');
  assert.equal(await focused(), 'addq');
  assert.equal(await page.isVisible('#item-focus'), false);
});

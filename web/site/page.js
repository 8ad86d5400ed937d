// The page: the program's window with its client area on a canvas, the
// controls laid over its strip, and the menu of commands. Every user action
// runs one call of the module to its end, then the page shows what changed.

import createZarion from './zarion.js';
import { scrollBar } from './scrollbar.js';
import { showMenu, closeMenu, menuIsOpen } from './menu.js';
import { warn, dialogIsOpen } from './dialog.js';
import { wirePointer } from './pointer.js';
import * as files from './files.js';

const areaWidth = 497; // the client area in pixels at scale 1
const areaHeight = 353;
const twipsPerPixel = 15;

let ready;
window.zarionReady = new Promise((resolve) => {
  ready = resolve;
});

const $ = (id) => document.getElementById(id);
const canvas = $('client');
const context = canvas.getContext('2d');
const options = { precise: false, fieldLines: false, map: false };
let Module, page, bars, examples = [];
let scale = 1;
let ratio = 1; // device pixels per pixel of the area at scale 1
let beeped = 0;
let lastPoint = null; // where the pointer was last over the area, in the viewport

// While a build runs, what the user does waits and follows in order, as
// input waits for a handler on the desktop.
let busy = false;
const waiting = [];

function act(fn) {
  if (busy) {
    waiting.push(fn);
    return;
  }
  fn();
  refresh();
}

function drain() {
  while (!busy && waiting.length) {
    waiting.shift()();
    refresh();
  }
}

// The build shows "стоп" on its button for as long as it runs: the button is
// redrawn before the build starts.
function build() {
  act(() => {
    busy = true;
    $('go').textContent = 'стоп';
    requestAnimationFrame(() =>
      setTimeout(() => {
        page.go();
        busy = false;
        refresh();
        drain();
      }, 0),
    );
  });
}

// Everything a handler may have changed: the raster, the texts and the bars.
function refresh() {
  const patch = page.changes();
  if (patch)
    context.putImageData(
      new ImageData(new Uint8ClampedArray(patch.data), patch.width, patch.height),
      patch.x,
      patch.y,
    );
  if (!busy) $('go').textContent = page.goCaption();
  const qtxt = page.qtxt();
  if ($('qtxt').textContent !== qtxt) {
    $('qtxt').textContent = qtxt;
    $('qtxt').setAttribute('aria-label', `Заряд ${qtxt}`);
  }
  bars.VQ.value = page.vq();
  bars.density.value = page.density();
  const beeps = page.beeps();
  if (beeps !== beeped) beep();
  beeped = beeps;
}

let audio = null;
function beep() {
  try {
    audio = audio || new AudioContext();
    const osc = audio.createOscillator();
    const gain = audio.createGain();
    osc.frequency.value = 880;
    gain.gain.value = 0.08;
    osc.connect(gain).connect(audio.destination);
    osc.start();
    osc.stop(audio.currentTime + 0.12);
  } catch {
    // a page without sound just stays quiet
  }
}

// The largest scale at which the area fits the browser's window, never below
// one; the raster follows it at the screen's own resolution.
function fit() {
  const w = window.innerWidth, h = window.innerHeight;
  scale = Math.max(1, Math.floor(Math.min(w / areaWidth, h / areaHeight) * 1024) / 1024);
  document.documentElement.style.setProperty('--s', String(scale));
  const wanted = scale * (window.devicePixelRatio || 1);
  if (wanted !== ratio) {
    ratio = wanted;
    page.reshape(ratio);
    canvas.width = page.width();
    canvas.height = page.height();
    refresh();
  }
  bars.VQ.relayout();
  bars.density.relayout();
}

// The pointer's place on the area in twips, as the desktop gives it: pixels
// from the area's corner at scale 1, times 15.
function toTwips(e) {
  const r = canvas.getBoundingClientRect();
  return [((e.clientX - r.left) / scale) * twipsPerPixel, ((e.clientY - r.top) / scale) * twipsPerPixel];
}

async function openBytes(name, bytes) {
  let message = '';
  act(() => {
    message = bytes ? page.openScene(name, bytes) : Module.Page.unreadable(name);
  });
  if (message) await warn(message);
}

async function openFile(file) {
  await openBytes(file.name, await files.readAtMost(file, Module.sceneMaxBytes));
}

async function openExample(example) {
  let bytes = null;
  try {
    const response = await fetch(`examples/${encodeURIComponent(example.file)}`);
    if (response.ok) bytes = new Uint8Array(await response.arrayBuffer());
  } catch {
    bytes = null;
  }
  await openBytes(example.file, bytes);
}

async function savePicture(kind) {
  if (kind === 'svg') files.download('рисунок.svg', await files.svgBlob(page));
  else files.download('рисунок.png', await files.pngBlob(canvas));
}

async function copyPicture() {
  if (!(await files.copyPng(canvas)))
    await warn('Рисунок не удалось скопировать: браузер не даёт странице писать в буфер обмена.');
}

const commands = {
  open: () => $('open-file').click(),
  save: () => files.download('сцена.txt', new Blob([page.sceneText()], { type: 'text/plain' })),
  savePicture: () => savePicture('png'),
  saveSvg: () => savePicture('svg'),
  copy: () => copyPicture(),
  print: () => files.print(page),
  undo: () => act(() => page.undo()),
  redo: () => act(() => page.redo()),
  option: (name) => (on) => {
    options[name] = on === undefined ? !options[name] : on;
    page.setOptions(options.precise, options.fieldLines, options.map);
  },
};

function menuEntries() {
  const option = (text, keys, name) => ({
    text,
    keys,
    checkable: true,
    checked: () => options[name],
    run: commands.option(name),
  });
  return [
    { text: 'Открыть сцену…', keys: 'Ctrl+O', run: commands.open },
    { text: 'Сохранить сцену…', keys: 'Ctrl+S', run: commands.save },
    {
      text: 'Примеры',
      enabled: () => examples.length > 0,
      submenu: examples.map((ex) => ({ text: ex.title, run: () => openExample(ex) })),
    },
    'separator',
    { text: 'Сохранить рисунок…', keys: 'Ctrl+E', run: commands.savePicture },
    { text: 'Сохранить рисунок SVG…', run: commands.saveSvg },
    { text: 'Копировать рисунок', keys: 'Ctrl+C', run: commands.copy },
    { text: 'Печать…', keys: 'Ctrl+P', run: commands.print },
    'separator',
    { text: 'Отменить', keys: 'Ctrl+Z', enabled: () => page.canUndo(), run: commands.undo },
    { text: 'Повторить', keys: 'Ctrl+Shift+Z', enabled: () => page.canRedo(), run: commands.redo },
    'separator',
    option('Точные линии', 'Ctrl+L', 'precise'),
    option('Силовые линии', 'Ctrl+F', 'fieldLines'),
    option('Карта потенциала', 'Ctrl+M', 'map'),
  ];
}

function openMenu(x, y) {
  showMenu(menuEntries(), x, y);
}

// From the keyboard the menu opens at the pointer when it is over the area,
// and in the middle of the area otherwise.
function openMenuFromKeys() {
  const r = canvas.getBoundingClientRect();
  const inside =
    lastPoint && lastPoint.x >= r.left && lastPoint.x < r.right && lastPoint.y >= r.top && lastPoint.y < r.bottom;
  if (inside) openMenu(lastPoint.x, lastPoint.y);
  else openMenu(r.left + r.width / 2, r.top + r.height / 2);
}

// Ctrl and a letter, by the key's place, so that they work in any layout.
const shortcuts = {
  KeyO: commands.open,
  KeyS: commands.save,
  KeyE: commands.savePicture,
  KeyC: commands.copy,
  KeyP: commands.print,
  KeyZ: commands.undo,
  KeyY: commands.redo,
  KeyL: commands.option('precise'),
  KeyF: commands.option('fieldLines'),
  KeyM: commands.option('map'),
};

function onKey(e) {
  if (dialogIsOpen()) return;
  if ((e.ctrlKey || e.metaKey) && !e.altKey) {
    let run = shortcuts[e.code];
    if (e.shiftKey) run = e.code === 'KeyZ' ? commands.redo : undefined;
    if (!run) return;
    e.preventDefault();
    closeMenu();
    run();
    return;
  }
  if (e.key === 'ContextMenu' || (e.key === 'F10' && e.shiftKey && !e.ctrlKey && !e.altKey)) {
    e.preventDefault();
    openMenuFromKeys();
    return;
  }
  if (menuIsOpen()) return;
  // Tab goes round the controls, as in the window.
  if (e.key === 'Tab' && !e.ctrlKey && !e.altKey) {
    const first = $('addq'), last = $('density');
    const wrap = e.shiftKey ? document.activeElement === first : document.activeElement === last;
    if (wrap || !$('window').contains(document.activeElement)) {
      e.preventDefault();
      (e.shiftKey ? last : first).focus();
    }
  }
  // Enter clicks the focused button once a press, not again while held.
  if (e.key === 'Enter' && e.repeat && e.target.classList.contains('push')) e.preventDefault();
}

function wireControls() {
  for (const name of ['addq', 'addqm', 'delq', 'clear'])
    $(name).addEventListener('click', () => act(() => page[name]()));
  $('go').addEventListener('click', build);
  // A right press on a control is just a press.
  $('window').addEventListener('contextmenu', (e) => e.preventDefault());
  bars = {
    VQ: scrollBar($('VQ'), {
      min: -50, max: 50, small: 1, large: 1, value: 50,
      onChange: (v) => act(() => page.setVQ(v)),
    }),
    density: scrollBar($('density'), {
      min: 1, max: 256, small: 1, large: 16, value: 1,
      onChange: (v) => act(() => page.setDensity(v)),
    }),
  };
  wirePointer(canvas, page, {
    toTwips,
    act,
    openMenu,
    onPoint: (e) => (lastPoint = { x: e.clientX, y: e.clientY }),
  });
  document.addEventListener('keydown', onKey);
  $('open-file').addEventListener('change', (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (file) openFile(file);
  });
  // One file dropped anywhere on the page is opened.
  document.addEventListener('dragover', (e) => {
    if (e.dataTransfer.types.includes('Files')) e.preventDefault();
  });
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    const list = e.dataTransfer.files;
    if (list.length === 1 && !dialogIsOpen()) openFile(list[0]);
  });
  window.addEventListener('resize', fit);
}

async function loadExamples() {
  try {
    const response = await fetch('examples/list.json');
    if (response.ok) examples = await response.json();
  } catch {
    examples = [];
  }
}

async function start() {
  const [module] = await Promise.all([createZarion(), loadExamples()]);
  Module = module;
  document.title = Module.caption();
  ratio = window.devicePixelRatio || 1;
  page = new Module.Page(ratio);
  canvas.width = page.width();
  canvas.height = page.height();
  wireControls();
  page.start();
  fit();
  refresh();
  beeped = page.beeps();
  $('addq').focus();
  ready();
}

start();

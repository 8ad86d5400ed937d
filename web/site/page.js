// The page: the program's window with its client area on a canvas, the
// controls laid over its strip, and the menu of commands. Every user action
// runs one call of the module to its end, then the page shows what changed.

import createZarion from './zarion.js';
import { ScrollBar } from './scrollbar.js';
import { PointerInput } from './pointer.js';
import { Commands } from './commands.js';
import { dialogIsOpen, useTexts } from './dialog.js';
import { closeMenu } from './menu.js';
import { Probe } from './probe.js';


let ready;
window.zarionReady = new Promise((resolve) => {
  ready = resolve;
});

const $ = (id) => document.getElementById(id);
const canvas = $('client');
const context = canvas.getContext('2d');
let Module, page, bars, commands, probe;
let area; // { width, height } in pixels at scale 1, and twipsPerPixel
let texts; // the page's own texts, the program's
let tabbed = []; // the controls Tab stops at, in its order
let examples = [];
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

// The build shows its running caption on its button for as long as it runs:
// the button is redrawn before the build starts.
function build() {
  act(() => {
    busy = true;
    $('go').textContent = texts.goBuilding;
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
    $('qtxt').setAttribute('aria-label', Module.chargeLabelName(qtxt));
  }
  bars.VQ.value = page.vq();
  bars.density.value = page.density();
  const beeps = page.beeps();
  if (beeps !== beeped) beep();
  beeped = beeps;
  probe.refresh();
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
  closeMenu();
  const w = window.innerWidth, h = window.innerHeight;
  scale = Math.max(1, Math.floor(Math.min(w / area.width, h / area.height) * 1024) / 1024);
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
  return [((e.clientX - r.left) / scale) * area.twipsPerPixel, ((e.clientY - r.top) / scale) * area.twipsPerPixel];
}

// Tab goes round the controls, as in the window; Enter clicks the focused
// button once a press, not again while held.
function onKey(e) {
  if (commands.key(e)) return;
  if (e.key === 'Tab' && !e.ctrlKey && !e.altKey && !dialogIsOpen()) {
    const first = tabbed[0], last = tabbed[tabbed.length - 1];
    const wrap = document.activeElement === (e.shiftKey ? first : last);
    if (wrap || !$('window').contains(document.activeElement)) {
      e.preventDefault();
      (e.shiftKey ? last : first).focus();
    }
  }
  if (e.key === 'Enter' && e.repeat && e.target.classList.contains('push')) e.preventDefault();
}

// The window as the program lays it out: the area's size, and each control's
// place, text, range and what a screen reader says of it; Tab stops at them
// in the program's order.
function layOut() {
  document.title = texts.caption;
  const root = document.documentElement.style;
  root.setProperty('--area-w', `${area.width}px`);
  root.setProperty('--area-h', `${area.height}px`);
  $('window').setAttribute('aria-label', texts.caption);
  canvas.setAttribute('aria-label', texts.area);
  canvas.setAttribute('aria-description', texts.areaDescription);
  const px = (v) => (v ? `calc(${v}px * var(--s))` : '0');
  for (const c of Module.controls()) {
    const el = $(c.name);
    Object.assign(el.style, { left: px(c.left), top: px(c.top), width: px(c.width), height: px(c.height) });
    if (c.kind === 'inscription') el.value = c.text;
    else el.textContent = c.text;
    el.setAttribute('aria-label', c.said);
    el.setAttribute('aria-description', c.description);
    el.tabIndex = c.tab > 0 ? c.tab : -1;
    if (c.bar) {
      el.setAttribute('aria-valuemin', String(c.bar.min));
      el.setAttribute('aria-valuemax', String(c.bar.max));
    }
  }
  tabbed = Module.controls().filter((c) => c.tab > 0).sort((a, b) => a.tab - b.tab).map((c) => $(c.name));
}

function wireControls() {
  for (const name of ['addq', 'addqm', 'delq', 'clear'])
    $(name).addEventListener('click', () => act(() => page[name]()));
  $('go').addEventListener('click', build);
  // A right press on a control is just a press.
  $('window').addEventListener('contextmenu', (e) => e.preventDefault());
  const bar = (name, onChange) => {
    const r = Module.controls().find((c) => c.name === name).bar;
    return new ScrollBar($(name), { ...r, value: r.start, onChange });
  };
  bars = {
    VQ: bar('VQ', (v) => act(() => page.setVQ(v))),
    density: bar('density', (v) => act(() => page.setDensity(v))),
  };
  probe = new Probe($('probe'), canvas, { toTwips, probe: (x, y) => page.probe(x, y) });
  commands = new Commands({
    page, Module, texts, canvas, act, examples, probe,
    lastPoint: () => lastPoint,
  });
  new PointerInput(canvas, page, {
    toTwips,
    act,
    openMenu: (x, y) => commands.openMenu(x, y),
    onPoint: (e) => {
      lastPoint = { x: e.clientX, y: e.clientY };
      probe.show(e);
    },
  });
  document.addEventListener('keydown', onKey);
  $('open-file').addEventListener('change', (e) => {
    const file = e.target.files[0];
    e.target.value = '';
    if (file) commands.openFile(file);
  });
  // One file dropped anywhere on the page is opened.
  document.addEventListener('dragover', (e) => {
    if (e.dataTransfer.types.includes('Files')) e.preventDefault();
  });
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    const list = e.dataTransfer.files;
    if (list.length === 1 && !dialogIsOpen()) commands.openFile(list[0]);
  });
  // The labels take the pointer and keep the focus where it was.
  for (const name of ['qtxt', 'densit'])
    $(name).addEventListener('pointerdown', (e) => e.preventDefault());
  window.addEventListener('resize', fit);
  watchRatio();
}

// A move to a screen of another resolution changes the ratio alone.
function watchRatio() {
  const m = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
  m.addEventListener('change', () => {
    fit();
    watchRatio();
  }, { once: true });
}

// The example scenes' files, each read once; their names in the menu are the
// program's reading of them. A file that cannot be fetched is named by its
// file and refused when chosen, as an unreadable file is.
async function fetchBytes(url) {
  try {
    const response = await fetch(url);
    return response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
  } catch {
    return null;
  }
}

async function loadExamples() {
  let names = [];
  try {
    const response = await fetch('examples/list.json');
    if (response.ok) names = await response.json();
  } catch {
    names = [];
  }
  return Promise.all(names.map(async (file) => ({
    file, bytes: await fetchBytes(`examples/${encodeURIComponent(file)}`),
  })));
}

async function start() {
  const [module, files] = await Promise.all([createZarion(), loadExamples()]);
  Module = module;
  area = Module.area();
  for (const { file, bytes } of files)
    examples.push({ file, bytes, title: Module.exampleTitle(bytes || new Uint8Array(0), file) });
  texts = Module.texts();
  useTexts(texts);
  layOut();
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

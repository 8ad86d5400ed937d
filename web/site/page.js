// The page: the program's window with its client area on a canvas, the
// controls laid over its strip, and the menu of commands. Every user action
// runs one call of the module to its end, then the page shows what changed.

import createZarion from './zarion.js';
import { ScrollBar } from './scrollbar.js';
import { PointerInput, shiftCode } from './pointer.js';
import { Commands, languageKey } from './commands.js';
import { Warnings } from './dialog.js';
import { Menu } from './menu.js';
import { Probe } from './probe.js';
import { layOut, barRange } from './layout.js';
import { fetchExamples, titled } from './examples.js';
import { Follower } from './follow.js';

const $ = (id) => document.getElementById(id);

// The one application object: the module, the window it runs, and what the
// page keeps beside them.
// A key of the area by its place, which no layout changes, but for the
// value's keys off the keypad, which stand elsewhere in other layouts: those
// by the character they type, as the window takes them.
function areaKeyName(e) {
  if (!e.code.startsWith('Numpad')) {
    if (e.key === '=' || e.key === '+') return 'Equal';
    if (e.key === '-' || e.key === '_') return 'Minus';
  }
  return e.code;
}

class PageApp {
  constructor(Module, examples) {
    this.Module = Module;
    this.texts = Module.texts();
    this.warnings = new Warnings(this.texts);
    this.menu = new Menu();
    this.area = Module.area();
    this.tabbed = layOut(Module, this.texts);
    this.examples = titled(Module, examples);
    this.canvas = $('client');
    this.context = this.canvas.getContext('2d');
    this.scale = 1;
    this.ratio = window.devicePixelRatio || 1; // device pixels per pixel of the area at scale 1
    this.page = new Module.Page(this.ratio);
    this.app = this.page.app();
    this.canvas.width = this.page.width();
    this.canvas.height = this.page.height();
    this.beeped = 0;
    this.audio = null;
    this.lastPoint = null; // where the pointer was last over the area, in the viewport
    // While a build runs, what the user does waits and follows in order, as
    // input waits for a handler on the desktop.
    this.busy = false;
    this.waiting = [];
    this.follow = new Follower(this);
    this.wire();
  }

  start() {
    this.app.start();
    if (window.location.hash.length > 1) this.startWithLink();
    else this.startWithExample();
    this.fit();
    this.refresh();
    this.beeped = this.page.beeps();
    this.tabbed[0].focus();
  }

  // ?example=N in the address: the lesson starts with example N, counted
  // from 1 in the menu's order. Anything else there is no example.
  startWithExample() {
    const n = new URLSearchParams(window.location.search).get('example');
    if (!n || !/^[1-9][0-9]{0,2}$/.test(n) || Number(n) > this.examples.length) return;
    const ex = this.examples[Number(n) - 1];
    const message = ex.bytes ? this.app.startWith(ex.file, ex.bytes) : this.Module.unreadable(ex.file);
    if (message) this.warnings.warn(message);
  }

  // A lesson in the address after "#": that lesson, or a warning and the
  // lesson as it was.
  startWithLink() {
    this.act(() => {
      const message = this.app.startWithLink(window.location.hash);
      if (message) this.warnings.warn(message);
    });
  }

  act(fn) {
    if (this.busy) {
      this.waiting.push(fn);
      return;
    }
    fn();
    this.refresh();
  }

  drain() {
    while (!this.busy && this.waiting.length) {
      this.waiting.shift()();
      this.refresh();
    }
  }

  // The build shows its running caption on its button for as long as it
  // runs: the button is redrawn before the build starts.
  build() {
    // A picture that follows the charges is built by the render worker.
    if (this.follow.on) {
      this.follow.build();
      return;
    }
    this.act(() => {
      this.busy = true;
      $('go').textContent = this.texts.goBuilding;
      requestAnimationFrame(() =>
        setTimeout(() => {
          this.app.go();
          this.busy = false;
          this.refresh();
          this.drain();
        }, 0),
      );
    });
  }

  // Everything a handler may have changed: the raster, the texts and the bars.
  refresh() {
    const { page } = this;
    const patch = page.changes();
    if (patch) {
      // A view of the module's memory, put at once: a copy of the area in a
      // new array at every picture would keep the collector busy.
      const d = patch.data;
      const rgba = new Uint8ClampedArray(d.buffer, d.byteOffset, d.length);
      this.context.putImageData(new ImageData(rgba, patch.width, patch.height), patch.x, patch.y);
    }
    // Written only when it differs: the next move reads where the area is,
    // and any write before that read lays the page out anew.
    const go = page.goCaption();
    if (!this.busy && $('go').textContent !== go) $('go').textContent = go;
    const qtxt = page.qtxt();
    if ($('qtxt').textContent !== qtxt) {
      $('qtxt').textContent = qtxt;
      $('qtxt').setAttribute('aria-label', this.Module.chargeLabelName(qtxt));
    }
    this.bars.VQ.value = page.vq();
    this.bars.density.value = page.density();
    const beeps = page.beeps();
    if (beeps !== this.beeped) this.beep();
    this.beeped = beeps;
    this.probe.refresh();
    this.follow.changed();
    // The scene first, then how the area is used.
    const described = `${this.app.areaSaid()} ${this.texts.areaDescription}`;
    if (this.canvas.getAttribute('aria-description') !== described)
      this.canvas.setAttribute('aria-description', described);
    this.showFocus();
  }

  // The frame round the item the keys act on, while the area has the focus.
  showFocus() {
    const ring = $('item-focus');
    const p = document.activeElement === this.canvas ? this.app.focusedPlace() : null;
    ring.hidden = !p;
    if (!p) return;
    const px = (twips) => `calc(${twips / this.area.twipsPerPixel}px * var(--s))`;
    const r = p.r + 3 * this.area.twipsPerPixel;
    Object.assign(ring.style, { left: px(p.x - r), top: px(p.y - r), width: px(2 * r), height: px(2 * r) });
  }

  // A key of the area, and what a screen reader says of it. The same words
  // again are a change again, told by a space after them.
  areaKey(code, shift) {
    const { taken, said } = this.app.key(code, shift);
    if (!taken) return;
    const live = $('said');
    live.textContent = live.textContent === said ? `${said}\u00a0` : said;
  }

  beep() {
    try {
      this.audio = this.audio || new AudioContext();
      const osc = this.audio.createOscillator();
      const gain = this.audio.createGain();
      osc.frequency.value = 880;
      gain.gain.value = 0.08;
      osc.connect(gain).connect(this.audio.destination);
      osc.start();
      osc.stop(this.audio.currentTime + 0.12);
    } catch {
      // a page without sound just stays quiet
    }
  }

  // The largest scale at which the area fits the browser's window whole,
  // below one on a screen smaller than the area; the raster follows it at
  // the screen's own resolution.
  fit() {
    this.menu.close();
    const { area } = this;
    const w = window.innerWidth, h = window.innerHeight;
    this.scale = Math.max(1, Math.floor(Math.min(w / area.width, h / area.height) * 1024)) / 1024;
    document.documentElement.style.setProperty('--s', String(this.scale));
    const wanted = this.scale * (window.devicePixelRatio || 1);
    if (wanted !== this.ratio) {
      this.ratio = wanted;
      this.page.reshape(wanted);
      this.canvas.width = this.page.width();
      this.canvas.height = this.page.height();
      this.refresh();
    }
    this.bars.VQ.relayout();
    this.bars.density.relayout();
  }

  // The pointer's place on the area in twips, as the desktop gives it:
  // pixels from the area's corner at scale 1, times the twips to a pixel.
  toTwips(e) {
    const r = this.canvas.getBoundingClientRect();
    const k = this.area.twipsPerPixel / this.scale;
    return [(e.clientX - r.left) * k, (e.clientY - r.top) * k];
  }

  // Tab goes round the controls and the area, as in the window; the area's
  // keys are the app's while it has the focus; Enter clicks the focused
  // button once a press, not again while held.
  key(e) {
    if (this.commands.key(e)) return;
    const shift = shiftCode(e);
    const name = areaKeyName(e);
    if (e.target === this.canvas && !this.warnings.isOpen() && this.Module.isAreaKey(name, shift)) {
      e.preventDefault();
      this.act(() => this.areaKey(name, shift));
      return;
    }
    if (e.key === 'Tab' && !e.ctrlKey && !e.altKey && !this.warnings.isOpen()) {
      const first = this.tabbed[0], last = this.tabbed[this.tabbed.length - 1];
      const wrap = document.activeElement === (e.shiftKey ? first : last);
      if (wrap || !$('window').contains(document.activeElement)) {
        e.preventDefault();
        (e.shiftKey ? last : first).focus();
      }
    }
    if (e.key === 'Enter' && e.repeat && e.target.classList.contains('push')) e.preventDefault();
  }

  wire() {
    const { app, Module } = this;
    for (const name of ['addq', 'addqm', 'delq', 'clear'])
      $(name).addEventListener('click', () => this.act(() => app[name]()));
    // What the clear button erases, the picture on its way does not draw again.
    $('clear').addEventListener('click', () => this.follow.cancel());
    $('go').addEventListener('click', () => this.build());
    // A right press on a control is just a press.
    $('window').addEventListener('contextmenu', (e) => e.preventDefault());
    const bar = (name, onChange) => {
      const r = barRange(Module, name);
      return new ScrollBar($(name), { ...r, value: r.start, onChange });
    };
    this.bars = {
      VQ: bar('VQ', (v) => this.act(() => app.setVQ(v))),
      density: bar('density', (v) => this.act(() => app.setDensity(v))),
    };
    const toTwips = (e) => this.toTwips(e);
    this.probe = new Probe($('probe'), this.canvas, { toTwips, probe: (x, y) => this.page.probe(x, y) });
    this.commands = new Commands(this);
    new PointerInput(this.canvas, app, {
      toTwips,
      act: (fn) => this.act(fn),
      openMenu: (x, y) => this.commands.openMenu(x, y),
      onPoint: (e) => {
        this.lastPoint = { x: e.clientX, y: e.clientY };
        this.probe.show(e);
      },
    });
    document.addEventListener('keydown', (e) => this.key(e));
    this.canvas.addEventListener('focus', () => this.showFocus());
    this.canvas.addEventListener('blur', () => this.showFocus());
    this.wireFiles();
    // The labels take the pointer and keep the focus where it was.
    for (const name of ['qtxt', 'densit'])
      $(name).addEventListener('pointerdown', (e) => e.preventDefault());
    window.addEventListener('resize', () => this.fit());
    document.addEventListener('fullscreenchange', () => this.fit());
    // A link to another lesson pasted over this one's address.
    window.addEventListener('hashchange', () => {
      if (window.location.hash.length > 1) this.startWithLink();
    });
    this.watchRatio();
  }

  // A file chosen, or one file dropped anywhere on the page, is opened.
  wireFiles() {
    $('open-file').addEventListener('change', (e) => {
      const file = e.target.files[0];
      e.target.value = '';
      if (file) this.commands.openFile(file);
    });
    document.addEventListener('dragover', (e) => {
      if (e.dataTransfer.types.includes('Files')) e.preventDefault();
    });
    document.addEventListener('drop', (e) => {
      e.preventDefault();
      const list = e.dataTransfer.files;
      if (list.length === 1 && !this.warnings.isOpen()) this.commands.openFile(list[0]);
    });
  }

  // A move to a screen of another resolution changes the ratio alone.
  watchRatio() {
    const m = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    m.addEventListener('change', () => {
      this.fit();
      this.watchRatio();
    }, { once: true });
  }
}

// The language: ?lang=CODE in the address, else the one chosen in the menu
// before, else Russian; the page's own language follows it.
function speak(Module) {
  let kept = null;
  try {
    kept = localStorage.getItem(languageKey);
  } catch {
    kept = null;
  }
  const asked = new URLSearchParams(window.location.search).get('lang');
  if (!(asked && Module.setLanguage(asked))) Module.setLanguage(kept || 'ru');
  document.documentElement.lang = Module.language();
}

window.zarionReady = (async () => {
  const [Module, examples] = await Promise.all([createZarion(), fetchExamples()]);
  speak(Module);
  new PageApp(Module, examples).start();
})();

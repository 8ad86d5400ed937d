// The window's commands beyond its buttons and bars: the menu and the
// shortcuts, built from the program's one table of commands, which gives
// every entry's text, keys, place and whether it is an option. What each
// command does on a page is written here.

import * as files from './files.js';

// "Ctrl+Shift+Z" as what a keydown must hold: the key by its place, so that
// the shortcuts work in any layout.
function parseKeys(text) {
  const parts = text.split('+');
  const key = parts.pop();
  const code = /^[A-Z]$/.test(key) ? `Key${key}` : /^[0-9]$/.test(key) ? `Digit${key}` : key;
  return { code, ctrl: parts.includes('Ctrl'), shift: parts.includes('Shift'), alt: parts.includes('Alt') };
}

// Where the page keeps the language chosen in its menu.
export const languageKey = 'zarion.language';

function languageKept() {
  try {
    return localStorage.getItem(languageKey) !== null;
  } catch {
    return false;
  }
}

export class Commands {
  // the: the page's application object ({ app, page, Module, texts, canvas,
  // act(fn), lastPoint, examples, probe, menu, warnings, follow }), read when
  // a command runs.
  constructor(the) {
    this.the = the;
    // What a page does for each command; the table says which there are.
    const does = {
      open: () => this.open(),
      save: () => this.save(),
      shareLink: () => this.shareLink(),
      savePicture: () => this.savePicture('png'),
      savePictureSvg: () => this.savePicture('svg'),
      copyPicture: () => this.copy(),
      print: () => this.print(),
      undo: () => this.undo(),
      redo: () => this.redo(),
      probe: (on) => this.setChecked('probe', on),
      follow: (on) => this.the.follow.setOn(on),
      fullScreen: (on) => this.fullScreen(on),
    };
    this.table = the.Module.commands();
    for (const c of this.table) {
      c.run = does[c.name] ||
        (c.checkable ? (on) => this.setChecked(c.name, on) : () => this.the.act(() => this.the.app.carryOut(c.name)));
      c.shortcuts = c.keys.map(parseKeys);
    }
  }

  entries() {
    const { app, examples } = this.the;
    const list = [];
    for (const c of this.table) {
      if (c.separatorAbove && list.length) list.push('separator');
      if (c.name === 'examples') {
        list.push({
          text: c.text,
          enabled: () => examples.length > 0,
          submenu: examples.map((ex) => ({ text: ex.title, run: () => this.openExample(ex) })),
        });
        continue;
      }
      if (c.name === 'language') {
        const now = this.the.Module.language();
        list.push({
          text: c.text,
          submenu: this.the.Module.languages().map((l) => ({
            text: l.name,
            checkable: true,
            checked: () => l.code === now,
            run: () => this.speak(l.code),
          })),
        });
        continue;
      }
      list.push({
        text: c.text,
        keys: c.keys[0],
        checkable: c.checkable,
        checked: () => this.checked(c.name),
        // Grey where the browser has no full screen for a page.
        enabled: () => (c.name === 'fullScreen' ? document.fullscreenEnabled !== false : app.enabled(c.name)),
        run: c.run,
      });
    }
    return list;
  }

  openMenu(x, y) {
    this.the.menu.show(this.entries(), x, y);
  }

  // From the keyboard the menu opens at the pointer when it is over the
  // area, and in the middle of the area otherwise.
  openMenuFromKeys() {
    const r = this.the.canvas.getBoundingClientRect();
    const p = this.the.lastPoint;
    const inside = p && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
    if (inside) this.openMenu(p.x, p.y);
    else this.openMenu(r.left + r.width / 2, r.top + r.height / 2);
  }

  // The command a key runs, if any.
  commandFor(e) {
    const ctrl = e.ctrlKey || e.metaKey;
    return this.table.find((c) =>
      c.shortcuts.some((k) => k.code === e.code && k.ctrl === ctrl && k.shift === e.shiftKey && k.alt === e.altKey),
    );
  }

  // The shortcuts and the keyboard's ways to the menu, wherever the focus is;
  // true when the key was one of them.
  key(e) {
    if (this.the.warnings.isOpen()) return false;
    const command = this.commandFor(e);
    if (command) {
      e.preventDefault();
      this.the.menu.close();
      command.run(command.checkable ? !this.checked(command.name) : undefined);
      return true;
    }
    // Esc leaves full screen, as the browser's own key does.
    if (e.key === 'Escape' && document.fullscreenElement && !this.the.menu.isOpen()) {
      e.preventDefault();
      this.fullScreen(false);
      return true;
    }
    const shiftF10 = e.key === 'F10' && e.shiftKey && !e.ctrlKey && !e.altKey;
    if (e.key === 'ContextMenu' || shiftF10) {
      e.preventDefault();
      this.openMenuFromKeys();
      return true;
    }
    return this.the.menu.isOpen();
  }

  // The app's, but for those the page carries out itself.
  checked(name) {
    if (name === 'follow') return this.the.follow.on;
    if (name === 'fullScreen') return Boolean(document.fullscreenElement);
    return this.the.app.checked(name);
  }

  // The whole page on the screen, the area scaled to fill it as the browser's
  // window does; a browser that refuses leaves the page as it was.
  fullScreen(on) {
    const done = on ? document.documentElement.requestFullscreen?.() : document.exitFullscreen?.();
    done?.catch(() => {});
  }

  setChecked(name, on) {
    this.the.act(() => this.the.app.setChecked(name, on));
  }

  undo() {
    this.the.act(() => this.the.app.undo());
  }

  redo() {
    this.the.act(() => this.the.app.redo());
  }

  open() {
    document.getElementById('open-file').click();
  }

  save() {
    const text = this.the.app.sceneText();
    files.download(this.the.texts.sceneFile, new Blob([text], { type: 'text/plain;charset=utf-8' }));
  }

  // Another language at once: the choice is kept for the next visits, and
  // the page loads again in it with the lesson as it is, carried in the
  // address as a link carries it. An address's ?lang= gives way to the choice.
  speak(code) {
    try {
      localStorage.setItem(languageKey, code);
    } catch {
      // a browser that keeps nothing still shows the language chosen now
    }
    if (code === this.the.Module.language()) return;
    const address = new URL(window.location.href);
    address.searchParams.delete('lang');
    if (!languageKept()) address.searchParams.set('lang', code);
    address.hash = '';
    window.history.replaceState(null, '', this.the.app.link(address.href));
    window.location.reload();
  }

  // The page's address with the lesson after its "#", on the clipboard, or
  // shown ready to copy where the browser keeps the clipboard from the page.
  async shareLink() {
    const link = this.the.app.link(window.location.href);
    if (!(await files.copyText(link))) await this.the.warnings.warn(this.the.texts.copyLinkByHand, link);
  }

  // The scene in the bytes as one step to undo; the warning when it is none.
  async openBytes(name, bytes) {
    const { app, Module } = this.the;
    let message = '';
    this.the.act(() => {
      message = bytes ? app.openScene(name, bytes) : Module.unreadable(name);
    });
    if (message) await this.the.warnings.warn(message);
  }

  async openFile(file) {
    await this.openBytes(file.name, await files.readAtMost(file, this.the.Module.sceneMaxBytes));
  }

  async openExample(example) {
    await this.openBytes(example.file, example.bytes);
  }

  async savePicture(kind) {
    const { page, canvas } = this.the;
    const { svgFile, pngFile } = this.the.texts;
    if (kind === 'svg') files.download(svgFile, await files.svgBlob(page));
    else files.download(pngFile, await files.pngBlob(canvas));
  }

  async copy() {
    if (!(await files.copyPng(this.the.canvas))) await this.the.warnings.warn(this.the.texts.cannotCopy);
  }

  print() {
    files.print(this.the.page);
  }
}

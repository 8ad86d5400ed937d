// The window's commands beyond its buttons and bars: the menu with the
// scenes, the picture, undo and redo and the options, and their shortcuts.

import { showMenu, closeMenu, menuIsOpen } from './menu.js';
import { warn, dialogIsOpen } from './dialog.js';
import * as files from './files.js';

export class Commands {
  // app: { page, Module, canvas, act(fn), lastPoint(), examples, probe }, read when
  // a command runs.
  constructor(app) {
    this.app = app;
    this.options = { precise: false, fieldLines: false, map: false, family: false, arrows: false };
    const option = (name) => (on) => this.setOption(name, on);
    // Ctrl and a letter, by the key's place, so that they work in any layout.
    this.shortcuts = {
      KeyO: () => this.open(),
      KeyS: () => this.save(),
      KeyE: () => this.savePicture('png'),
      KeyC: () => this.copy(),
      KeyP: () => this.print(),
      KeyZ: () => this.undo(),
      KeyY: () => this.redo(),
      KeyL: option('precise'),
      KeyF: option('fieldLines'),
      KeyM: option('map'),
      KeyD: option('family'),
      KeyG: option('arrows'),
      KeyI: () => app.probe.set(),
    };
  }

  entries() {
    const { page, examples } = this.app;
    const option = (text, keys, name) => ({
      text,
      keys,
      checkable: true,
      checked: () => this.options[name],
      run: (on) => this.setOption(name, on),
    });
    return [
      { text: 'Открыть сцену…', keys: 'Ctrl+O', run: () => this.open() },
      { text: 'Сохранить сцену…', keys: 'Ctrl+S', run: () => this.save() },
      {
        text: 'Примеры',
        enabled: () => examples.length > 0,
        submenu: examples.map((ex) => ({ text: ex.title, run: () => this.openExample(ex) })),
      },
      'separator',
      { text: 'Сохранить рисунок…', keys: 'Ctrl+E', run: () => this.savePicture('png') },
      { text: 'Сохранить рисунок SVG…', run: () => this.savePicture('svg') },
      { text: 'Копировать рисунок', keys: 'Ctrl+C', run: () => this.copy() },
      { text: 'Печать…', keys: 'Ctrl+P', run: () => this.print() },
      'separator',
      { text: 'Отменить', keys: 'Ctrl+Z', enabled: () => page.canUndo(), run: () => this.undo() },
      { text: 'Повторить', keys: 'Ctrl+Shift+Z', enabled: () => page.canRedo(), run: () => this.redo() },
      'separator',
      option('Точные линии', 'Ctrl+L', 'precise'),
      option('Силовые линии', 'Ctrl+F', 'fieldLines'),
      option('Карта потенциала', 'Ctrl+M', 'map'),
      option('Семейство эквипотенциалей', 'Ctrl+D', 'family'),
      option('Стрелки поля', 'Ctrl+G', 'arrows'),
      'separator',
      {
        text: 'Зонд',
        keys: 'Ctrl+I',
        checkable: true,
        checked: () => this.app.probe.on,
        run: (on) => this.app.probe.set(on),
      },
    ];
  }

  openMenu(x, y) {
    showMenu(this.entries(), x, y);
  }

  // From the keyboard the menu opens at the pointer when it is over the
  // area, and in the middle of the area otherwise.
  openMenuFromKeys() {
    const r = this.app.canvas.getBoundingClientRect();
    const p = this.app.lastPoint();
    const inside = p && p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
    if (inside) this.openMenu(p.x, p.y);
    else this.openMenu(r.left + r.width / 2, r.top + r.height / 2);
  }

  // The shortcuts and the keyboard's ways to the menu, wherever the focus is;
  // true when the key was one of them.
  key(e) {
    if (dialogIsOpen()) return false;
    if ((e.ctrlKey || e.metaKey) && !e.altKey) {
      let run = this.shortcuts[e.code];
      if (e.shiftKey) run = e.code === 'KeyZ' ? () => this.redo() : undefined;
      if (!run) return false;
      e.preventDefault();
      closeMenu();
      run();
      return true;
    }
    const shiftF10 = e.key === 'F10' && e.shiftKey && !e.ctrlKey && !e.altKey;
    if (e.key === 'ContextMenu' || shiftF10) {
      e.preventDefault();
      this.openMenuFromKeys();
      return true;
    }
    return menuIsOpen();
  }

  setOption(name, on) {
    this.options[name] = on === undefined ? !this.options[name] : on;
    const o = this.options;
    this.app.page.setOptions(o.precise, o.fieldLines, o.map, o.family, o.arrows);
  }

  undo() {
    this.app.act(() => this.app.page.undo());
  }

  redo() {
    this.app.act(() => this.app.page.redo());
  }

  open() {
    document.getElementById('open-file').click();
  }

  save() {
    const text = this.app.page.sceneText();
    files.download('сцена.txt', new Blob([text], { type: 'text/plain;charset=utf-8' }));
  }

  // The scene in the bytes as one step to undo; the warning when it is none.
  async openBytes(name, bytes) {
    const { page, Module } = this.app;
    let message = '';
    this.app.act(() => {
      message = bytes ? page.openScene(name, bytes) : Module.Page.unreadable(name);
    });
    if (message) await warn(message);
  }

  async openFile(file) {
    await this.openBytes(file.name, await files.readAtMost(file, this.app.Module.sceneMaxBytes));
  }

  async openExample(example) {
    let bytes = null;
    try {
      const response = await fetch(`examples/${encodeURIComponent(example.file)}`);
      if (response.ok) bytes = new Uint8Array(await response.arrayBuffer());
    } catch {
      bytes = null;
    }
    await this.openBytes(example.file, bytes);
  }

  async savePicture(kind) {
    const { page, canvas } = this.app;
    if (kind === 'svg') files.download('рисунок.svg', await files.svgBlob(page));
    else files.download('рисунок.png', await files.pngBlob(canvas));
  }

  async copy() {
    if (!(await files.copyPng(this.app.canvas)))
      await warn('Рисунок не удалось скопировать: браузер не даёт странице писать в буфер обмена.');
  }

  print() {
    files.print(this.app.page);
  }
}

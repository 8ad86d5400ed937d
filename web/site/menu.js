// The context menu of commands: entries with their shortcuts, separators, a
// submenu, options with a check mark, and greyed entries that cannot run
// now. Opened at a point of the viewport; the pointer or the keyboard chooses
// an entry; a press anywhere else, Escape or a choice closes it.
//
// An entry is { text, keys, run, checkable, checked(), enabled(), submenu }
// or 'separator'; checked and enabled are asked each time the menu opens.

// The page's one menu; opening it closes one already open.
export class Menu {
  constructor() {
    this.open = null; // { levels, catcher, back, close, ... } while shown
  }

  isOpen() {
    return this.open !== null;
  }

  close() {
    if (this.open) this.open.close();
  }

  show(entries, x, y) {
    this.close();
    const back = document.activeElement;
    const catcher = document.createElement('div');
    catcher.className = 'menu-catcher';
    document.body.appendChild(catcher);
    const levels = [];
    // The release of the press that opened the menu may come over an entry,
    // wherever the menu lands under the pointer: an entry is chosen by a
    // release only once the pointer has moved, or pressed, since.
    const state = { back, catcher, levels, armed: false };
    const arm = (e) => {
      if (e.type === 'pointerdown' || Math.hypot(e.clientX - x, e.clientY - y) > 2) state.armed = true;
    };
    window.addEventListener('pointermove', arm, true);
    window.addEventListener('pointerdown', arm, true);
    state.close = (choice) => {
      window.removeEventListener('pointermove', arm, true);
      window.removeEventListener('pointerdown', arm, true);
      for (const l of levels.splice(0)) l.el.remove();
      catcher.remove();
      this.open = null;
      if (back && back.focus) back.focus({ preventScroll: true });
      if (choice) choice();
    };
    this.open = state;
    // The press that closes the menu goes no further.
    catcher.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      state.close();
    });
    catcher.addEventListener('contextmenu', (e) => e.preventDefault());
    openLevel(state, entries, x, y, null);
    levels[0].el.focus({ preventScroll: true });
  }
}

function openLevel(state, entries, x, y, parentItem) {
  const el = document.createElement('div');
  el.className = 'menu';
  el.setAttribute('role', 'menu');
  el.tabIndex = -1;
  if (parentItem) el.setAttribute('aria-label', parentItem.textContent);
  const level = { el, items: [], active: -1, depth: state.levels.length };
  state.levels.push(level);
  for (const entry of entries) {
    if (entry === 'separator') {
      const s = document.createElement('div');
      s.setAttribute('role', 'separator');
      el.appendChild(s);
      continue;
    }
    const item = makeItem(entry);
    const index = level.items.length;
    level.items.push({ el: item, entry });
    item.addEventListener('pointerenter', () => activate(state, level, index, true));
    item.addEventListener('pointerup', (e) => {
      if (state.armed && (e.button === 0 || e.button === 2)) choose(state, level, index);
    });
    el.appendChild(item);
  }
  el.addEventListener('pointerdown', (e) => e.preventDefault());
  el.addEventListener('contextmenu', (e) => e.preventDefault());
  el.addEventListener('keydown', (e) => onKey(state, level, e));
  document.body.appendChild(el);
  place(el, x, y, parentItem);
  return level;
}

function makeItem(entry) {
  const item = document.createElement('div');
  item.tabIndex = -1;
  const enabled = entry.enabled ? entry.enabled() : true;
  if (entry.checkable) {
    item.setAttribute('role', 'menuitemcheckbox');
    item.setAttribute('aria-checked', String(entry.checked()));
  } else {
    item.setAttribute('role', 'menuitem');
  }
  if (!enabled) item.setAttribute('aria-disabled', 'true');
  if (entry.submenu) {
    item.setAttribute('aria-haspopup', 'menu');
    item.setAttribute('aria-expanded', 'false');
  }
  if (entry.keys) item.setAttribute('aria-keyshortcuts', entry.keys.replace(/Ctrl/g, 'Control'));
  const check = span('check', entry.checkable && entry.checked() ? '✓' : '');
  const text = span('text', entry.text);
  const keys = span('keys', entry.submenu ? '▸' : entry.keys || '');
  check.setAttribute('aria-hidden', 'true');
  keys.setAttribute('aria-hidden', 'true');
  item.append(check, text, keys);
  return item;
}

function span(cls, text) {
  const s = document.createElement('span');
  s.className = cls;
  s.textContent = text;
  return s;
}

// At the point, or beside the entry of its parent, inside the viewport.
function place(el, x, y, parentItem) {
  const vw = document.documentElement.clientWidth;
  const vh = document.documentElement.clientHeight;
  const r = el.getBoundingClientRect();
  if (parentItem) {
    const p = parentItem.getBoundingClientRect();
    // On the side with more room; where neither holds it, it covers what it
    // must of its parent from that side's edge, short of the entry's middle.
    x = vw - p.right >= p.left ? Math.min(p.right - 2, vw - r.width) : Math.max(0, p.left - r.width + 2);
    y = p.top - 4;
  } else if (x + r.width > vw) {
    x = x - r.width;
  }
  if (y + r.height > vh) y = Math.max(0, vh - r.height);
  el.style.left = `${Math.max(0, x)}px`;
  el.style.top = `${Math.max(0, y)}px`;
}

function isEnabled(item) {
  return item.el.getAttribute('aria-disabled') !== 'true';
}

function activate(state, level, index, byPointer) {
  closeBelow(state, level);
  level.items.forEach((it, i) => it.el.classList.toggle('active', i === index));
  level.active = index;
  const item = level.items[index];
  if (!item) return;
  item.el.focus({ preventScroll: true });
  // In a menu that scrolls, the entry the keys reach comes into sight.
  if (!byPointer) item.el.scrollIntoView({ block: 'nearest' });
  if (byPointer && item.entry.submenu && isEnabled(item)) openSub(state, level, index);
}

function closeBelow(state, level) {
  for (const l of state.levels.splice(level.depth + 1)) l.el.remove();
  for (const it of level.items) {
    if (it.entry.submenu) it.el.setAttribute('aria-expanded', 'false');
  }
}

function openSub(state, level, index) {
  const item = level.items[index];
  item.el.setAttribute('aria-expanded', 'true');
  return openLevel(state, item.entry.submenu, 0, 0, item.el);
}

function choose(state, level, index) {
  const item = level.items[index];
  if (!item || !isEnabled(item)) return;
  if (item.entry.submenu) {
    activate(state, level, index, false);
    const sub = openSub(state, level, index);
    activate(state, sub, 0, false);
    return;
  }
  const { entry } = item;
  state.close(() => entry.run(entry.checkable ? !entry.checked() : undefined));
}

function onKey(state, level, e) {
  const n = level.items.length;
  const step = (from, by) => (from < 0 && by < 0 ? n - 1 : (from + by + n) % n);
  switch (e.key) {
    case 'ArrowDown':
    case 'ArrowUp':
      activate(state, level, step(level.active, e.key === 'ArrowDown' ? 1 : -1), false);
      break;
    case 'Home':
    case 'End':
      activate(state, level, e.key === 'Home' ? 0 : n - 1, false);
      break;
    case 'ArrowRight': {
      const item = level.items[level.active];
      if (item && item.entry.submenu && isEnabled(item)) choose(state, level, level.active);
      break;
    }
    case 'ArrowLeft':
    case 'Escape':
      if (level.depth > 0) {
        const parent = state.levels[level.depth - 1];
        activate(state, parent, parent.active, false);
      } else if (e.key === 'Escape') {
        state.close();
      }
      break;
    case 'Enter':
    case ' ':
      if (level.active >= 0) choose(state, level, level.active);
      break;
    case 'Tab':
      break; // the focus stays in the menu
    default:
      return; // shortcuts go on to the page
  }
  e.preventDefault();
  e.stopPropagation();
}

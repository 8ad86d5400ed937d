// A horizontal scroll bar as the desktop has one: an arrow at each end that
// steps by the small change, a track where a press pages by the large change
// towards the pointer, and a thumb that can be dragged. Change comes once per
// completed change of the value: each step, and a dragged thumb's release.
// Held down, an arrow or the track repeats, as on the desktop.

const firstRepeat = 350; // ms before a held arrow or track starts repeating
const repeatEvery = 50;

export function scrollBar(el, { min, max, small, large, value, onChange }) {
  const less = part(el, 'arrow less');
  const track = part(el, 'track');
  const thumb = part(track, 'thumb');
  const more = part(el, 'arrow more');
  let shown = value; // where the thumb stands, while a drag is under way too
  let timer = 0;

  const clamp = (v) => Math.min(max, Math.max(min, v));
  const place = (v) => {
    const room = track.clientWidth - thumb.offsetWidth;
    const at = max > min ? ((v - min) / (max - min)) * room : 0;
    thumb.style.left = `${Math.max(0, at)}px`;
  };
  const show = (v) => {
    shown = v;
    el.setAttribute('aria-valuenow', String(v));
    place(v);
  };
  // The user moved it: Change when the value changed.
  const move = (v) => {
    v = clamp(v);
    if (v === value) return;
    value = v;
    show(v);
    onChange(v);
  };
  const stop = () => {
    clearTimeout(timer);
    timer = 0;
    for (const p of [less, track, more]) p.classList.remove('down');
  };
  // One step now, more while held, until step() says there is nothing more.
  const hold = (p, step) => {
    p.classList.add('down');
    if (!step()) return;
    const again = (delay) => {
      timer = setTimeout(() => (step() ? again(repeatEvery) : stop()), delay);
    };
    again(firstRepeat);
  };

  const pressArrow = (p, sign) => (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    el.focus();
    p.setPointerCapture(e.pointerId);
    hold(p, () => {
      const before = value;
      move(value + sign * small);
      return value !== before;
    });
  };
  less.addEventListener('pointerdown', pressArrow(less, -1));
  more.addEventListener('pointerdown', pressArrow(more, +1));

  // The track pages towards the pointer and stops once the thumb is under it.
  let pointerX = 0;
  track.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || e.target === thumb) return;
    e.preventDefault();
    el.focus();
    track.setPointerCapture(e.pointerId);
    pointerX = e.clientX;
    hold(track, () => {
      const r = thumb.getBoundingClientRect();
      if (pointerX >= r.left && pointerX < r.right) return false;
      const before = value;
      move(value + (pointerX < r.left ? -large : large));
      return value !== before;
    });
  });
  track.addEventListener('pointermove', (e) => {
    pointerX = e.clientX;
  });

  // The thumb follows the pointer; the value is set once, on release.
  let grab = null;
  thumb.addEventListener('pointerdown', (e) => {
    if (e.button !== 0) return;
    e.preventDefault();
    el.focus();
    thumb.setPointerCapture(e.pointerId);
    thumb.classList.add('down');
    grab = { x: e.clientX, left: thumb.offsetLeft };
  });
  const dragged = (e) => {
    const room = track.clientWidth - thumb.offsetWidth;
    if (room <= 0) return value;
    const scale = track.getBoundingClientRect().width / track.clientWidth || 1;
    const left = Math.min(room, Math.max(0, grab.left + (e.clientX - grab.x) / scale));
    return clamp(min + Math.round((left / room) * (max - min)));
  };
  thumb.addEventListener('pointermove', (e) => {
    if (grab) show(dragged(e));
  });
  const release = (e) => {
    if (!grab) return;
    const v = e.type === 'pointercancel' ? value : dragged(e);
    grab = null;
    thumb.classList.remove('down');
    show(value);
    move(v);
  };
  thumb.addEventListener('pointerup', release);
  thumb.addEventListener('pointercancel', release);
  for (const p of [less, track, more]) {
    p.addEventListener('pointerup', stop);
    p.addEventListener('pointercancel', stop);
  }

  el.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    const to = {
      ArrowLeft: value - small,
      ArrowRight: value + small,
      PageUp: value - large,
      PageDown: value + large,
      Home: min,
      End: max,
    }[e.key];
    if (to === undefined) return;
    e.preventDefault();
    move(to);
  });
  // A right press on a scroll bar is just a press.
  el.addEventListener('pointerdown', (e) => {
    if (e.button !== 0) e.preventDefault();
  });

  show(value);
  return {
    get value() {
      return value;
    },
    // Set by the program: the thumb moves, no Change.
    set value(v) {
      value = clamp(v);
      if (!grab) show(value);
    },
    // The track's width changed with the scale.
    relayout() {
      place(shown);
    },
  };
}

function part(parent, cls) {
  const d = document.createElement('div');
  d.className = cls;
  d.setAttribute('aria-hidden', 'true');
  parent.appendChild(d);
  return d;
}

// A horizontal scroll bar as the desktop has one: an arrow at each end that
// steps by the small change, a track where a press pages by the large change
// towards the pointer, and a thumb that can be dragged. Change comes once per
// completed change of the value: each step, and a dragged thumb's release.
// Held down, an arrow or the track repeats, as on the desktop.

const firstRepeat = 350; // ms before a held arrow or track starts repeating
const repeatEvery = 50;

export class ScrollBar {
  // el: the element with role="scrollbar"; onChange(v) runs once per change
  // the user makes.
  constructor(el, { min, max, small, large, value, onChange }) {
    Object.assign(this, { el, min, max, small, large, onChange });
    this.current = value;
    this.less = part(el, 'arrow less');
    this.track = part(el, 'track');
    this.thumb = part(this.track, 'thumb');
    this.more = part(el, 'arrow more');
    this.timer = 0;
    this.grab = null; // where a drag of the thumb started
    this.pointerX = 0; // the pointer over the held track
    this.wireArrow(this.less, -1);
    this.wireArrow(this.more, +1);
    this.wireTrack();
    this.wireThumb();
    el.addEventListener('keydown', (e) => this.key(e));
    // A right press on a scroll bar is just a press.
    el.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) e.preventDefault();
    });
    this.show(value);
  }

  get value() {
    return this.current;
  }

  // Set by the program: the thumb moves, and no Change comes.
  // The same value again changes nothing: the page sets every bar after
  // every handler, and a thumb placed anew reads the layout each time.
  set value(v) {
    v = this.clamp(v);
    if (v === this.current && v === this.shown) return;
    this.current = v;
    if (!this.grab) this.show(this.current);
  }

  // The track's width changed with the scale.
  relayout() {
    this.place(this.shown);
  }

  clamp(v) {
    return Math.min(this.max, Math.max(this.min, v));
  }

  place(v) {
    const room = this.track.clientWidth - this.thumb.offsetWidth;
    const at = this.max > this.min ? ((v - this.min) / (this.max - this.min)) * room : 0;
    this.thumb.style.left = `${Math.max(0, at)}px`;
  }

  // The thumb at v, while a drag is under way too.
  show(v) {
    this.shown = v;
    this.el.setAttribute('aria-valuenow', String(v));
    this.place(v);
  }

  // The user moved it: Change when the value changed.
  move(v) {
    v = this.clamp(v);
    if (v === this.current) return false;
    this.current = v;
    this.show(v);
    this.onChange(v);
    return true;
  }

  // One step now, more while held, until step() says there is nothing more.
  hold(p, step) {
    p.classList.add('down');
    if (!step()) return;
    const again = (delay) => {
      this.timer = setTimeout(() => (step() ? again(repeatEvery) : this.stop()), delay);
    };
    again(firstRepeat);
  }

  stop() {
    clearTimeout(this.timer);
    this.timer = 0;
    for (const p of [this.less, this.track, this.more]) p.classList.remove('down');
  }

  // Starts a press on p with the left button; false for any other.
  pressed(p, e) {
    if (e.button !== 0) return false;
    e.preventDefault();
    this.el.focus();
    p.setPointerCapture(e.pointerId);
    return true;
  }

  wireArrow(p, sign) {
    p.addEventListener('pointerdown', (e) => {
      if (this.pressed(p, e)) this.hold(p, () => this.move(this.current + sign * this.small));
    });
    p.addEventListener('pointerup', () => this.stop());
    p.addEventListener('pointercancel', () => this.stop());
  }

  // The track pages towards the pointer and stops once the thumb is under it.
  wireTrack() {
    const { track, thumb } = this;
    track.addEventListener('pointerdown', (e) => {
      if (e.target === thumb || !this.pressed(track, e)) return;
      this.pointerX = e.clientX;
      this.hold(track, () => {
        const r = thumb.getBoundingClientRect();
        if (this.pointerX >= r.left && this.pointerX < r.right) return false;
        return this.move(this.current + (this.pointerX < r.left ? -this.large : this.large));
      });
    });
    track.addEventListener('pointermove', (e) => {
      this.pointerX = e.clientX;
    });
    track.addEventListener('pointerup', () => this.stop());
    track.addEventListener('pointercancel', () => this.stop());
  }

  // The thumb follows the pointer; the value is set once, on release.
  wireThumb() {
    const { thumb } = this;
    thumb.addEventListener('pointerdown', (e) => {
      if (!this.pressed(thumb, e)) return;
      e.stopPropagation();
      thumb.classList.add('down');
      this.grab = { x: e.clientX, left: thumb.offsetLeft };
    });
    thumb.addEventListener('pointermove', (e) => {
      if (this.grab) this.show(this.dragged(e));
    });
    const release = (e) => {
      if (!this.grab) return;
      const v = e.type === 'pointercancel' ? this.current : this.dragged(e);
      this.grab = null;
      thumb.classList.remove('down');
      this.show(this.current);
      this.move(v);
    };
    thumb.addEventListener('pointerup', release);
    thumb.addEventListener('pointercancel', release);
  }

  // The value under the dragged thumb.
  dragged(e) {
    const room = this.track.clientWidth - this.thumb.offsetWidth;
    if (room <= 0) return this.current;
    const left = Math.min(room, Math.max(0, this.grab.left + e.clientX - this.grab.x));
    return this.clamp(this.min + Math.round((left / room) * (this.max - this.min)));
  }

  key(e) {
    if (e.ctrlKey || e.altKey || e.metaKey) return;
    const to = {
      ArrowLeft: this.current - this.small,
      ArrowRight: this.current + this.small,
      PageUp: this.current - this.large,
      PageDown: this.current + this.large,
      Home: this.min,
      End: this.max,
    }[e.key];
    if (to === undefined) return;
    e.preventDefault();
    this.move(to);
  }
}

function part(parent, cls) {
  const d = document.createElement('div');
  d.className = cls;
  d.setAttribute('aria-hidden', 'true');
  parent.appendChild(d);
  return d;
}

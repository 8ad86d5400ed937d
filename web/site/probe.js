// The probe: while it is on and the pointer is over the drawing area, a small
// readout beside the pointer shows the potential and the field's strength
// there, with a short arrow along the field. It is no part of the picture.
// Whether it is on, where it reads and what it shows are the program's.

export class Probe {
  // hooks: toTwips(e) gives [x, y]; probe(x, y) gives { phi, field, ux, uy },
  // or null where the probe shows nothing.
  constructor(element, canvas, hooks) {
    Object.assign(this, { element, canvas, ...hooks });
    this.last = null;
    canvas.addEventListener('pointerleave', () => this.hide());
  }

  // The pointer at e; also after every handler, for the charges may have moved.
  show(e) {
    this.last = { clientX: e.clientX, clientY: e.clientY };
    const [x, y] = this.toTwips(e);
    const r = this.probe(x, y);
    if (!r) {
      this.hide();
      return;
    }
    this.element.querySelector('.phi').textContent = r.phi;
    this.element.querySelector('.field').textContent = r.field;
    const arrow = this.element.querySelector('.arrow');
    arrow.style.visibility = r.ux || r.uy ? 'visible' : 'hidden';
    arrow.style.transform = `rotate(${Math.atan2(r.uy, r.ux)}rad)`;
    this.element.hidden = false;
    // Beside the pointer, turned to whichever side has room.
    const w = this.element.offsetWidth, h = this.element.offsetHeight;
    const left = e.clientX + 14 + w > window.innerWidth ? e.clientX - 14 - w : e.clientX + 14;
    const top = e.clientY + 14 + h > window.innerHeight ? e.clientY - 14 - h : e.clientY + 14;
    this.element.style.left = `${left + window.scrollX}px`;
    this.element.style.top = `${top + window.scrollY}px`;
  }

  refresh() {
    if (this.last) this.show(this.last);
    else this.hide();
  }

  hide() {
    if (!this.element.hidden) this.element.hidden = true;
  }
}

// The pointer over the client area, handed to the window's pointer handlers
// as the desktop delivers it: press, move (with or without a button held),
// release, and the second press of a double-click as the double-click alone,
// so that one arrives as press, release, double-click, release. Mouse, pen
// and touch alike; a double tap is a double-click, and a long touch on the
// background opens the menu, as a right press there does.

const doubleTime = 500; // ms between the presses of a double-click
const doubleDistance = { mouse: 5, pen: 5, touch: 12 }; // CSS pixels
const longTouch = 600; // ms
const longTouchSlack = 8; // CSS pixels a long touch may wander

// DOM's button numbers as the handlers number buttons: 1 left, 2 right, 4
// middle; the held buttons are the same bits in both.
const buttonBit = [1, 4, 2];

// The modifier keys of a pointer's or a key's event as the app numbers them:
// 1 Shift, 2 Ctrl, 4 Alt.
export function shiftCode(e) {
  return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
}

export class PointerInput {
  // canvas: the client area; app: the program, whose calls say what a
  // gesture means; hooks: toTwips(e) gives
  // [x, y], act(fn) runs fn as the next handler, openMenu(clientX, clientY)
  // shows the menu, onPoint(e) learns where the pointer is.
  constructor(canvas, app, hooks) {
    Object.assign(this, { canvas, app, ...hooks });
    this.last = null; // the last press that a second one may make a double-click
    this.menuTook = -1; // the pointer whose release the menu takes
    this.long = null; // a touch that may become long
    canvas.addEventListener('pointerdown', (e) => this.down(e));
    // A move is handled as soon as the browser has it (pointerrawupdate,
    // where there is one), not held for the next frame as pointermove is
    // while the area is being redrawn: the picture that follows the charges
    // then comes back from the render worker in time for that frame. The
    // pointermove of a move so handled is not handled again.
    this.raw = new Map(); // the time of each pointer's last raw move
    canvas.addEventListener('pointerrawupdate', (e) => {
      this.raw.set(e.pointerId, e.timeStamp);
      this.move(e);
    });
    canvas.addEventListener('pointermove', (e) => {
      if (!(e.timeStamp <= this.raw.get(e.pointerId))) this.move(e);
    });
    canvas.addEventListener('pointerup', (e) => this.up(e));
    canvas.addEventListener('pointercancel', (e) => this.up(e));
    // Once the menu is open the release may come anywhere.
    const elsewhere = (e) => {
      if (e.target !== canvas && this.menuTook === e.pointerId) this.menuTook = -1;
    };
    window.addEventListener('pointerup', elsewhere, true);
    // A press anywhere else comes between two presses: no double-click.
    window.addEventListener(
      'pointerdown',
      (e) => {
        if (e.target !== canvas) this.last = null;
      },
      true,
    );
    // The menu is the page's own, whatever opens it.
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  }

  down(e) {
    if (!e.isPrimary) return;
    e.preventDefault(); // the focus stays where it was, as on the desktop
    this.onPoint(e);
    this.menuTook = -1;
    this.cancelLong();
    this.canvas.setPointerCapture(e.pointerId);
    this.press(e, buttonBit[e.button] ?? 1, e.buttons & 7);
    if (e.pointerType === 'touch') this.startLong(e);
  }

  move(e) {
    if (!e.isPrimary) return;
    this.onPoint(e);
    if (this.long && distance(e, this.long) > longTouchSlack) this.cancelLong();
    // Another button going down or up while one is held comes as a move.
    const bit = e.pointerType === 'mouse' && e.button >= 0 ? buttonBit[e.button] : 0;
    if (bit) {
      if (e.buttons & bit) this.press(e, bit, e.buttons & 7);
      else this.release(e, bit, e.buttons & 7);
      return;
    }
    if (this.menuTook === e.pointerId) return;
    const [x, y] = this.toTwips(e);
    this.act(() => this.app.move(e.buttons & 7, shiftCode(e), x, y));
  }

  up(e) {
    if (!e.isPrimary) return;
    this.cancelLong();
    if (this.menuTook === e.pointerId) {
      this.menuTook = -1;
      return;
    }
    const buttons = e.type === 'pointercancel' ? 0 : e.buttons & 7;
    this.release(e, buttonBit[e.button] ?? 1, buttons);
  }

  press(e, bit, buttons) {
    const [x, y] = this.toTwips(e);
    if (buttons === bit && this.isDouble(e, bit)) {
      this.last = null; // a third press starts anew
      this.act(() => this.app.doubleClick());
      return;
    }
    this.last = { bit, type: e.pointerType, time: e.timeStamp, clientX: e.clientX, clientY: e.clientY };
    this.act(() => {
      if (this.app.press(bit, buttons, shiftCode(e), x, y)) this.menu(e);
    });
  }

  release(e, bit, buttons) {
    const [x, y] = this.toTwips(e);
    this.act(() => this.app.release(bit, buttons, shiftCode(e), x, y));
  }

  isDouble(e, bit) {
    const l = this.last;
    return (
      l !== null &&
      l.bit === bit &&
      l.type === e.pointerType &&
      e.timeStamp - l.time <= doubleTime &&
      distance(e, l) <= (doubleDistance[e.pointerType] ?? 5)
    );
  }

  menu(e) {
    this.menuTook = e.pointerId;
    this.last = null;
    if (this.canvas.hasPointerCapture(e.pointerId)) this.canvas.releasePointerCapture(e.pointerId);
    this.openMenu(e.clientX, e.clientY);
  }

  // A touch held still on the background opens the menu.
  startLong(e) {
    const [x, y] = this.toTwips(e);
    const timer = setTimeout(() => {
      this.long = null;
      this.act(() => {
        // The menu takes the release, as after a right press there.
        if (this.app.longTouch(x, y)) this.menu(e);
      });
    }, longTouch);
    this.long = { clientX: e.clientX, clientY: e.clientY, timer };
  }

  cancelLong() {
    if (this.long) clearTimeout(this.long.timer);
    this.long = null;
  }
}

function distance(e, at) {
  return Math.hypot(e.clientX - at.clientX, e.clientY - at.clientY);
}

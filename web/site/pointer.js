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

function shiftCode(e) {
  return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);
}

// canvas: the client area; toTwips(e) gives [x, y]; act(fn) runs fn as the
// next handler; openMenu(clientX, clientY) shows the menu.
export function wirePointer(canvas, page, { toTwips, act, openMenu, onPoint }) {
  let last = null; // the last press that a second one may make a double-click
  let menuTook = -1; // the pointer whose release the menu takes
  let long = null;

  const cancelLong = () => {
    if (long) clearTimeout(long.timer);
    long = null;
  };
  const menu = (e) => {
    menuTook = e.pointerId;
    if (canvas.hasPointerCapture(e.pointerId)) canvas.releasePointerCapture(e.pointerId);
    openMenu(e.clientX, e.clientY);
  };
  const isDouble = (e, bit) =>
    last !== null &&
    last.bit === bit &&
    last.type === e.pointerType &&
    e.timeStamp - last.time <= doubleTime &&
    Math.hypot(e.clientX - last.x, e.clientY - last.y) <= (doubleDistance[e.pointerType] ?? 5);

  const press = (e, bit, buttons) => {
    const [x, y] = toTwips(e);
    if (buttons === bit && isDouble(e, bit)) {
      last = null; // a third press starts anew
      act(() => page.doubleClick());
      return;
    }
    last = { bit, type: e.pointerType, time: e.timeStamp, x: e.clientX, y: e.clientY };
    act(() => {
      if (page.pointerDown(bit, buttons, shiftCode(e), x, y)) menu(e);
    });
  };
  const release = (e, bit, buttons) => {
    const [x, y] = toTwips(e);
    act(() => page.pointerUp(bit, buttons, shiftCode(e), x, y));
  };

  canvas.addEventListener('pointerdown', (e) => {
    if (!e.isPrimary) return;
    e.preventDefault(); // the focus stays where it was, as on the desktop
    onPoint(e);
    menuTook = -1;
    cancelLong();
    canvas.setPointerCapture(e.pointerId);
    press(e, buttonBit[e.button] ?? 1, e.buttons & 7);
    if (e.pointerType === 'touch') {
      const at = { x: e.clientX, y: e.clientY };
      long = {
        at,
        timer: setTimeout(() => {
          long = null;
          act(() => {
            const [x, y] = toTwips(e);
            if (page.onCharge(x, y)) return;
            page.endDrag(); // the menu takes the release
            menu(e);
          });
        }, longTouch),
      };
    }
  });

  canvas.addEventListener('pointermove', (e) => {
    if (!e.isPrimary) return;
    onPoint(e);
    if (long && Math.hypot(e.clientX - long.at.x, e.clientY - long.at.y) > longTouchSlack)
      cancelLong();
    // Another button going down or up while one is held comes as a move.
    if (e.button >= 0 && e.pointerType === 'mouse') {
      const bit = buttonBit[e.button] ?? 0;
      if (bit && e.buttons & bit) press(e, bit, e.buttons & 7);
      else if (bit) release(e, bit, e.buttons & 7);
      return;
    }
    if (menuTook === e.pointerId) return;
    const [x, y] = toTwips(e);
    act(() => page.pointerMove(e.buttons & 7, shiftCode(e), x, y));
  });

  const up = (e) => {
    if (!e.isPrimary) return;
    cancelLong();
    if (menuTook === e.pointerId) {
      menuTook = -1;
      return;
    }
    release(e, buttonBit[e.button] ?? 1, e.type === 'pointercancel' ? 0 : e.buttons & 7);
  };
  canvas.addEventListener('pointerup', up);
  // Once the menu is open the release may come anywhere.
  window.addEventListener(
    'pointerup',
    (e) => {
      if (e.target !== canvas && menuTook === e.pointerId) menuTook = -1;
    },
    true,
  );
  canvas.addEventListener('pointercancel', up);
  // The menu is the page's own, whatever opens it.
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
}

// The picture that follows the charges, on the page: a render worker with an
// instance of the program's core of its own builds the latest request whole
// and hands the finished picture back, which the page only shows. The latest
// request wins: its picture is the one that stays. One asked for before it,
// finished while it waits, is shown meanwhile, so that lines follow a drag
// faster than the builds; but never after a newer one, nor once cancelled.

export class Follower {
  // the: the page's application object ({ page, act(fn) }).
  constructor(the) {
    this.the = the;
    this.on = false;
    this.worker = null;
    this.asked = 0; // the number of the latest request
    this.last = null; // its bytes
    this.shown = 0; // the number of the picture on the area, or of the last cancel
    this.completed = 0; // pictures shown since the start
  }

  // On, it builds at once; off, the answer on its way is dropped.
  setOn(on) {
    this.on = on;
    if (!on) {
      this.cancel();
      return;
    }
    if (!this.worker) {
      this.worker = new Worker(new URL('./render.js', import.meta.url), { type: 'module' });
      this.worker.addEventListener('message', (e) => this.show(e.data));
      // A build that failed in the worker brings no picture: the area is no
      // longer said to wait for one.
      this.worker.addEventListener('error', () => this.busy(false));
    }
    this.build();
  }

  // After a handler: a new picture when the request differs from the last.
  changed() {
    if (!this.on) return;
    const bytes = this.the.page.request();
    if (this.last && bytes.length === this.last.length && bytes.every((b, i) => b === this.last[i])) return;
    this.ask(bytes);
  }

  // A new picture whatever changed.
  build() {
    if (this.on) this.ask(this.the.page.request());
  }

  // The answer on its way draws nothing.
  cancel() {
    this.shown = ++this.asked;
    this.busy(false);
  }

  // The area says it is busy while a picture is on its way.
  busy(on) {
    const value = String(on);
    if (this.the.canvas.getAttribute('aria-busy') !== value) this.the.canvas.setAttribute('aria-busy', value);
  }

  ask(bytes) {
    this.busy(true);
    this.last = bytes.slice();
    const request = bytes.slice();
    // The worker's labels are written in the page's language.
    const language = this.the.Module.language();
    this.worker.postMessage({ picture: ++this.asked, request, language }, [request.buffer]);
  }

  show({ picture, answer }) {
    this.the.act(() => {
      this.take(picture, answer);
      // The module has copied what it keeps: the buffer goes back to carry
      // a later answer.
      this.worker.postMessage({ spare: answer.buffer }, [answer.buffer]);
    });
  }

  take(picture, answer) {
    if (!this.on || picture <= this.shown) return;
    if (this.the.page.showAnswer(answer)) {
      this.shown = picture;
      this.completed++;
      if (picture === this.asked) this.busy(false);
    } else if (picture === this.asked) {
      // The area was shown at another ratio meanwhile: asked for again, but
      // only for a request that differs from the one refused.
      this.changed();
    }
  }
}

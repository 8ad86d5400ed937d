// A warning in the page, as the desktop shows one: the program's name as its
// title, the message, and one button to close it; below the message, a text
// to copy where one is given, chosen whole. The browser's own modal
// dialog keeps everything else of the page from input until it is closed;
// Escape and Enter close it too.

export class Warnings {
  // texts: { program, ok }, the program's.
  constructor(texts) {
    this.texts = texts;
    this.shown = 0;
  }

  isOpen() {
    return this.shown > 0;
  }

  // Resolves once the warning is closed.
  warn(message, copyable = null) {
    return new Promise((resolve) => {
      const back = document.activeElement;
      const box = this.box(message, copyable);
      document.body.appendChild(box);
      this.shown++;
      // Gone at once, before whatever the user does next.
      let done = false;
      const close = () => {
        if (done) return;
        done = true;
        box.close();
        box.remove();
        this.shown--;
        if (back && back.focus) back.focus({ preventScroll: true });
        resolve();
      };
      box.addEventListener('close', close);
      box.addEventListener('cancel', (e) => {
        e.preventDefault();
        close();
      });
      const ok = box.querySelector('button');
      ok.addEventListener('click', close);
      box.addEventListener('keydown', (e) => {
        if (e.key === 'Enter' && !e.repeat) {
          e.preventDefault();
          close();
        } else if (e.key === 'Tab' && !copyable) {
          e.preventDefault(); // the one button keeps the focus
        }
        e.stopPropagation();
      });
      box.addEventListener('contextmenu', (e) => e.preventDefault());
      box.showModal();
      const field = box.querySelector('textarea');
      if (field) {
        field.focus();
        field.select();
      } else {
        ok.focus();
      }
    });
  }

  box(message, copyable) {
    const box = document.createElement('dialog');
    box.className = 'warning';
    box.setAttribute('role', 'alertdialog');
    const id = `warning-${Date.now()}`;
    box.setAttribute('aria-labelledby', `${id}-title`);
    box.setAttribute('aria-describedby', `${id}-text`);
    const title = document.createElement('div');
    title.className = 'title';
    title.id = `${id}-title`;
    title.textContent = this.texts.program;
    const text = document.createElement('div');
    text.className = 'message';
    text.id = `${id}-text`;
    text.textContent = message;
    const buttons = document.createElement('div');
    buttons.className = 'buttons';
    const ok = document.createElement('button');
    ok.className = 'push';
    ok.textContent = this.texts.ok;
    buttons.appendChild(ok);
    box.append(title, text);
    if (copyable) {
      const field = document.createElement('textarea');
      field.className = 'copyable';
      field.readOnly = true;
      field.rows = 4;
      field.value = copyable;
      field.setAttribute('aria-labelledby', `${id}-text`);
      box.append(field);
    }
    box.append(buttons);
    return box;
  }
}

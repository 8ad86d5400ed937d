// A warning in the page, as the desktop shows one: the program's name as its
// title, the message, and "ОК". Nothing else in the page takes input until it
// is closed.

let shown = 0;

export function dialogIsOpen() {
  return shown > 0;
}

export function warn(message) {
  return new Promise((resolve) => {
    const back = document.activeElement;
    const modal = document.createElement('div');
    modal.className = 'modal';
    const box = document.createElement('div');
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-modal', 'true');
    const id = `warning-${Date.now()}`;
    box.setAttribute('aria-labelledby', `${id}-title`);
    box.setAttribute('aria-describedby', `${id}-text`);
    const title = document.createElement('div');
    title.className = 'title';
    title.id = `${id}-title`;
    title.textContent = 'Зарион';
    const text = document.createElement('div');
    text.className = 'message';
    text.id = `${id}-text`;
    text.textContent = message;
    const buttons = document.createElement('div');
    buttons.className = 'buttons';
    const ok = document.createElement('button');
    ok.className = 'push';
    ok.textContent = 'ОК';
    buttons.appendChild(ok);
    box.append(title, text, buttons);
    modal.appendChild(box);
    document.body.appendChild(modal);
    shown++;

    let closed = false;
    const close = () => {
      if (closed) return;
      closed = true;
      modal.remove();
      shown--;
      if (back && back.focus) back.focus({ preventScroll: true });
      resolve();
    };
    ok.addEventListener('click', close);
    box.addEventListener('keydown', (e) => {
      if (e.key === 'Escape' || (e.key === 'Enter' && !e.repeat)) {
        e.preventDefault();
        close();
      } else if (e.key === 'Tab') {
        e.preventDefault(); // the one button keeps the focus
      }
      e.stopPropagation();
    });
    modal.addEventListener('pointerdown', (e) => {
      if (!box.contains(e.target)) e.preventDefault();
    });
    modal.addEventListener('contextmenu', (e) => e.preventDefault());
    ok.focus();
  });
}

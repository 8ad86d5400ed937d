// The window as the program lays it out: the area's size, and each control's
// place, text, range and what a screen reader says of it. Nothing of it is
// written in the page: every number and text comes from the module.

const $ = (id) => document.getElementById(id);

// Lays the window out; returns the controls Tab stops at, in their order.
export function layOut(Module, texts) {
  const area = Module.area();
  document.title = texts.caption;
  const root = document.documentElement.style;
  root.setProperty('--area-w', `${area.width}px`);
  root.setProperty('--area-h', `${area.height}px`);
  $('window').setAttribute('aria-label', texts.caption);
  const canvas = $('client');
  canvas.setAttribute('aria-label', texts.area);
  canvas.setAttribute('aria-description', texts.areaDescription);
  const px = (v) => (v ? `calc(${v}px * var(--s))` : '0');
  const controls = Module.controls();
  for (const c of controls) {
    const el = $(c.name);
    Object.assign(el.style, { left: px(c.left), top: px(c.top), width: px(c.width), height: px(c.height) });
    if (c.kind === 'inscription') el.value = c.text;
    else el.textContent = c.text;
    // A caption shortened for want of room shows the whole in its tooltip.
    if (c.tip) el.title = c.tip;
    else el.removeAttribute('title');
    el.setAttribute('aria-label', c.said);
    el.setAttribute('aria-description', c.description);
    el.tabIndex = c.tab > 0 ? c.tab : -1;
    if (c.bar) {
      el.setAttribute('aria-valuemin', String(c.bar.min));
      el.setAttribute('aria-valuemax', String(c.bar.max));
    }
  }
  Object.assign($('area-focus').style, {
    left: '0', top: px(area.strip), width: px(area.width), height: px(area.height - area.strip),
  });
  // The area last, for its keys; a screen reader passes them on to it.
  canvas.tabIndex = Math.max(...controls.map((c) => c.tab)) + 1;
  canvas.setAttribute('role', 'application');
  return [...Module.tabOrder().map((name) => $(name)), canvas];
}

// A bar's range and steps, and where its thumb stands at first.
export function barRange(Module, name) {
  return Module.controls().find((c) => c.name === name).bar;
}

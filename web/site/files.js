// What the user keeps and shares of a lesson, as a page can do it: scenes
// read from files the user chooses or drops and saved as downloads, and the
// picture downloaded as PNG or SVG, copied and printed. The PNG is encoded by
// the browser from the raster's own pixels, at its device size.

const svgType = 'image/svg+xml';

export function download(name, blob) {
  const a = document.createElement('a');
  a.href = URL.createObjectURL(blob);
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(a.href), 60000);
}

// The bytes of a file, no more than a scene can have and one more, so that a
// bigger file is known to be bigger; null when it cannot be read.
export async function readAtMost(file, maxBytes) {
  try {
    return new Uint8Array(await file.slice(0, maxBytes + 1).arrayBuffer());
  } catch {
    return null;
  }
}

// The canvas's pixels are the raster's, one for one.
export function pngBlob(canvas) {
  return new Promise((resolve, reject) =>
    canvas.toBlob((b) => (b ? resolve(b) : reject(new Error('png'))), 'image/png'),
  );
}

// The backdrop as PNG bytes for the SVG; empty when there is none.
async function backdropPng(page) {
  const b = page.backdrop();
  if (!b) return new Uint8Array(0);
  const c = document.createElement('canvas');
  c.width = b.width;
  c.height = b.height;
  c.getContext('2d').putImageData(
    new ImageData(new Uint8ClampedArray(b.data), b.width, b.height),
    0,
    0,
  );
  return new Uint8Array(await (await pngBlob(c)).arrayBuffer());
}

export async function svgText(page) {
  return page.svgText(await backdropPng(page));
}

export async function svgBlob(page) {
  return new Blob([await svgText(page)], { type: svgType });
}

// False when the browser does not let the page write an image there.
export async function copyPng(canvas) {
  if (!navigator.clipboard || !window.ClipboardItem) return false;
  try {
    await navigator.clipboard.write([new ClipboardItem({ 'image/png': pngBlob(canvas) })]);
    return true;
  } catch {
    return false;
  }
}

// False when the browser does not let the page write a text there.
export async function copyText(text) {
  if (!navigator.clipboard) return false;
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return false;
  }
}

// The picture as vectors, alone on the page, across the sheet.
export async function print(page) {
  const holder = document.getElementById('print');
  holder.innerHTML = await svgText(page);
  const done = () => {
    holder.replaceChildren();
    window.removeEventListener('afterprint', done);
  };
  window.addEventListener('afterprint', done);
  window.print();
}

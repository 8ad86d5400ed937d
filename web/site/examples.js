// The example scenes, each file read once as the page starts; their names in
// the menu are the program's reading of them. A file that cannot be fetched
// is named by its file and refused when chosen, as an unreadable file is.

async function fetchBytes(url) {
  try {
    const response = await fetch(url);
    return response.ok ? new Uint8Array(await response.arrayBuffer()) : null;
  } catch {
    return null;
  }
}

// [{ file, bytes }] in the site's order; bytes null where the file is missing.
export async function fetchExamples() {
  let names = [];
  try {
    const response = await fetch('examples/list.json');
    if (response.ok) names = await response.json();
  } catch {
    names = [];
  }
  return Promise.all(names.map(async (file) => ({
    file, bytes: await fetchBytes(`examples/${encodeURIComponent(file)}`),
  })));
}

// [{ file, bytes, title }] for the menu.
export function titled(Module, files) {
  return files.map(({ file, bytes }) => ({
    file, bytes, title: Module.exampleTitle(bytes || new Uint8Array(0), file),
  }));
}

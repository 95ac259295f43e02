// The parts of the page that its first task does not need, loaded when they
// are first used: the worksheet view, the class's link, the package for the
// learning platform and Entdecken (more.js, which the site builder writes as
// the file more.js beside the page), and the core module with their calls
// (strahlen-voll.wasm). The single file carries them in its own script.
import { Core } from './core.js';

export const MORE_FILE = 'more.js';
export const PRACTICE_GLUE = 'strahlen-core.js';

let loading = null;

// The assignment in the package's page, or null in the page itself.
export function packageAssignment() {
  const text = (document.getElementById('strahlen-paket')?.textContent ?? '').trim();
  if (!text) return null;
  try {
    const a = JSON.parse(text);
    if (a.version !== 1 || !Array.isArray(a.aufgaben) || !a.aufgaben.length) return null;
    return { ...a, text };
  } catch {
    return null;
  }
}

// Whether the page starts with the full core: where the head's script chose it
// for the address (strahlenVoll), or the page is a package, whose run reports
// through the full core's calls.
export function startsFull() {
  return globalThis.strahlenVoll === true || !!packageAssignment();
}

// A plain script beside the page, run once; resolves when it has run.
export function loadScript(file) {
  return new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = file;
    script.onload = resolve;
    script.onerror = () => reject(new Error(`${file} fehlt`));
    document.head.append(script);
  });
}

// The single file's more.js, packed as its core is (inflate.js in its head),
// run as an inline script.
async function runPacked(template) {
  const bytes = await strahlenUnpack(template.innerHTML.trim());
  const script = document.createElement('script');
  script.textContent = new TextDecoder().decode(bytes);
  document.head.append(script);
}

// Resolves to more.js's exports; a failed load is tried again on the next call.
export function loadMore() {
  const packed = document.getElementById('mehr-inhalt');
  loading ??= Promise.resolve()
    .then(() => globalThis.strahlenMehr ?? (packed ? runPacked(packed) : loadScript(MORE_FILE))
      .then(() => globalThis.strahlenMehr))
    .catch((error) => {
      loading = null;
      throw error;
    });
  return loading;
}

// The practice core, which takes over from the first task's (app.js): its
// glue (strahlen-core.js, which defines createStrahlenCore) and its wasm,
// fetched once the first task is drawn.
export async function practiceCore(metric) {
  const wasm = compiled('strahlen-core.wasm');
  await loadScript(PRACTICE_GLUE);
  return Core.load(createStrahlenCore, metric, wasm);
}

// A wasm file compiled as it comes in, while its glue loads beside it (as the
// page's head does it for the first core).
function compiled(file) {
  return (WebAssembly.compileStreaming
    ? WebAssembly.compileStreaming(fetch(file))
    : Promise.reject(new Error('kein compileStreaming')))
    .catch(() => fetch(file).then((r) => r.arrayBuffer()).then((b) => WebAssembly.compile(b)));
}

// The core with every call: the page's own where it started with it (the
// single file, or an address that opens a sheet, a class's link or
// Entdecken), else the module loaded now, with the page's text metric and
// decimal comma.
export async function fullCore(pageCore, metric) {
  if (pageCore.full) return pageCore;
  const wasm = compiled('strahlen-voll.wasm');
  const more = await loadMore();
  const core = await Core.load(more.createCore, metric, wasm);
  core.full = true;
  core.setSeparator(',');
  return core;
}

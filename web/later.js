// The parts of the page that its first task does not need, loaded when they
// are first used: the worksheet view, the class's link, the package for the
// learning platform and Entdecken (more.js, which the site builder writes as
// the file more.js beside the page), and the core module with their calls
// (strahlen-voll.wasm). The single file carries them in its own script.
import { Core } from './core.js';

export const MORE_FILE = 'more.js';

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

// Resolves to more.js's exports; a failed load is tried again on the next call.
export function loadMore() {
  // In the single file they are defined after the page's start, in the same script.
  loading ??= Promise.resolve().then(() => globalThis.strahlenMehr ?? new Promise((resolve, reject) => {
    const script = document.createElement('script');
    script.src = MORE_FILE;
    script.onload = () => resolve(globalThis.strahlenMehr);
    script.onerror = () => reject(new Error(`${MORE_FILE} fehlt`));
    document.head.append(script);
  })).catch((error) => {
    loading = null;
    throw error;
  });
  return loading;
}

// The core with every call: the page's own where it started with it (the
// single file, or an address that opens a sheet, a class's link or
// Entdecken), else the module loaded now, with the page's text metric and
// decimal comma.
export async function fullCore(pageCore, metric) {
  if (pageCore.full) return pageCore;
  const more = await loadMore();
  const core = await Core.load(more.createCore, metric);
  core.full = true;
  core.setSeparator(',');
  return core;
}

// The page's start: the core, the task page (page.js) and its other views
// (views.js), the first task drawn as early as the core allows, then the
// practice beneath it. The glue of the first task's core (createStrahlenFigur)
// comes before this script; the page's head started compiling the wasm that
// the address needs: the first task's, or the full core's (later.js).
import { Core } from './core.js';
import { setUpHelp } from './help.js';
import { loadMore, packageAssignment, practiceCore, startsFull } from './later.js';
import { foldToolbar } from './menu.js';
import { TaskPage } from './page.js';
import { rememberedStufe } from './stufe.js';
import { CanvasTextMetric } from './surface.js';
import { EXPLORE_ADDRESS, Views } from './views.js';

function randomSeed() {
  // The browser tests start the stream from a seed of theirs (strahlenSaat,
  // below 2^32), as strahlen-trace --seed does.
  if (Number.isInteger(globalThis.strahlenSaat)) return [globalThis.strahlenSaat >>> 0, 0];
  const words = new Uint32Array(2);
  crypto.getRandomValues(words);
  return words;
}

export async function startPage() {
  const metric = new CanvasTextMetric();
  // Read before the address takes the task's number.
  const exploring = location.hash === EXPLORE_ADDRESS;
  // The wasm compiles in the background (the page's head started it; the
  // single file carries it inline). The full core's glue comes with the
  // views' scripts.
  const full = startsFull();
  // The single file carries the full core's glue in its own script.
  const factory = full ? (globalThis.createStrahlenVoll ?? (await loadMore()).createCore) : createStrahlenFigur;
  const loading = Core.load(factory, metric, globalThis.strahlenWasm);
  const stored = rememberedStufe();
  // The area is white (the style sheet) until the first task is drawn.
  const core = await loading;
  core.full = full;
  // The first task's core draws it; the practice core takes over after it.
  if (!full) core.journal = [];
  core.setSeparator(',');
  core.seed(...randomSeed());
  const page = new TaskPage(core, metric, stored);
  const views = new Views(page, metric);
  foldToolbar();
  // In a package for the learning platform, its assignment (later.js), run by
  // scorm.js.
  const assignment = packageAssignment();
  const packageRun = assignment && new (await loadMore()).PackageRun(core, await views.classRun(), assignment);
  page.state.paket = packageRun?.state ?? null;
  if (packageRun) {
    packageRun.start();
    page.startButton.textContent = 'weiter';
    page.taken(true);
  } else if (!(await views.fromAddress(true)) || page.sheetOpen()) {
    // Behind the sheet view, the page has its task as ever.
    page.firstTask();
  }
  performance.mark('strahlen-erste-aufgabe');
  // The practice core, fetched now that the first task is drawn, takes over
  // with the same stream and task; a control pressed meanwhile waits for it.
  if (!full) {
    page.store.waiting = practiceCore(metric).then((practice) => core.adopt(practice.m));
  }
  // The figure gets painted before the fields and the worked solution are built.
  await new Promise((resolve) => {
    setTimeout(resolve, 0);
  });
  await page.store.waiting;
  page.store.waiting = null;
  page.showPractice();
  performance.mark('strahlen-uebung');
  // A Start as the benchmark times it: from the call into the core until the
  // figure is in the page (the fields and the worked solution left aside).
  page.state.start = () => {
    core.next(page.state.mask, page.state.bothSides, page.state.stufe);
    page.draw();
  };
  if (exploring) (await views.exploring()).toggle(true);
  // Ready once the figure is painted at the size the layout settled on.
  await page.figure.settled();
  page.state.drawn = page.figure.drawn;
  page.state.ready = true;
}

function showError(error) {
  const box = document.getElementById('fehler');
  box.hidden = false;
  box.textContent = `Die Seite konnte nicht starten: ${error.message || error}`;
}

// Offline after the first visit; where service workers may not run, the page
// works as it is. A package asks for no file beyond itself. Registered once
// the first task is drawn, since the worker fetches every file of the page.
function keepOffline() {
  if ('serviceWorker' in navigator && location.protocol !== 'file:' && !packageAssignment()) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
}
startPage().then(keepOffline, showError);
// After the start, which begins by loading the core.
setUpHelp();

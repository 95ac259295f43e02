// The page: the controls of the desktop window (Start/"weiter", "Lösung", the
// task types), the figure as SVG, the solution line and the task's number in
// the address; the practice below (practice.js) and the counts it keeps
// (statistics.js), and the level of its tasks (stufe.js). The task, its
// drawing and its solution come from the core, whose glue (createStrahlenCore)
// the page's script carries before this.
import { Core, typesMask } from './core.js';
import { EXPLORE_ADDRESS, Explore } from './explore.js';
import { Practice } from './practice.js';
import { StatisticsStore } from './statistics.js';
import { EVERY_TASK, LevelChoice, rememberedStufe, stufeKey } from './stufe.js';
import { CanvasTextMetric, SvgSurface } from './surface.js';
import { SheetCore, SheetView, newSheetNumber } from './sheet.js';
import { ClassRun } from './klasse.js';
import { setUpHelp } from './help.js';
import { PackageRun, packageAssignment } from './scorm.js';

const $ = (id) => document.getElementById(id);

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
  // single file carries it inline).
  const loading = Core.load(createStrahlenCore, metric, globalThis.strahlenWasm);
  const area = $('zeichenflaeche');
  const surface = new SvgSurface($('figur'), metric);
  const size = () => [Math.floor(area.clientWidth), Math.floor(area.clientHeight), window.devicePixelRatio || 1];
  // The area's size as last measured: a Start reads no layout, which would
  // make the browser lay out the last figure first. A resize measures again.
  let areaSize = null;
  const stored = rememberedStufe();
  // The area is white (the style sheet) until the first task is drawn.
  const core = await loading;
  core.setSeparator(',');
  const [low, high] = randomSeed();
  core.seed(low, high);

  const startButton = $('start');
  const solutionLine = $('loesungszeile');
  const numberLine = $('nummer');
  const typesButton = $('typen-knopf');
  const typesPanel = $('typen');
  // A box for each kind of task beside the types, in the core's order.
  for (const type of core.kindTypes()) {
    const label = document.createElement('label');
    const box = document.createElement('input');
    Object.assign(box, { type: 'checkbox', name: 'typ', value: String(type) });
    label.append(box);
    $('sachaufgaben').append(label);
  }
  const boxes = [...document.querySelectorAll('input[name="typ"]')];
  // The types' names come from the core, as the desktop dialog's do.
  for (const box of boxes) box.after(` ${core.typeName(Number(box.value))}`);
  const bothSides = $('beide-seiten');
  const levels = new LevelChoice(core, bothSides, stored, () => history.replaceState(null, '', address()));

  // What the page shows, also for the browser tests.
  const page = { ready: false, draws: [], number: '', mask: 0, bothSides: true, stufe: EVERY_TASK, solution: '' };
  globalThis.strahlenSeite = page;

  // The figure fills the drawing area; the core fits and centres it there.
  function draw() {
    areaSize ??= size();
    const [cssWidth, cssHeight, ratio] = areaSize;
    surface.resize(cssWidth, cssHeight, ratio);
    const { ops, solution } = core.present(cssWidth * ratio, cssHeight * ratio, ratio);
    surface.draw(ops);
    page.solution = solution;
  }

  // "Heute" ends at the device's local midnight. The browser tests set the
  // clock (strahlenUhr, a function giving a Date) before the page starts.
  const clock = typeof globalThis.strahlenUhr === 'function' ? globalThis.strahlenUhr : () => new Date();
  const store = new StatisticsStore(core, clock);
  const practice = new Practice(core, store, draw, () => startButton.click());
  // The worksheet view (#blatt=) and the class's practice of a sheet (#klasse=).
  const sheetCore = new SheetCore(core);
  const classRun = new ClassRun(core, sheetCore);
  const sheetView = new SheetView(sheetCore, (t) => core.typeName(t), () => {
    location.hash = address();
  });
  page.sheet = sheetView.state;
  page.klasse = classRun;
  // In a package for the learning platform, its assignment (scorm.js).
  const assignment = packageAssignment();
  const packageRun = assignment && new PackageRun(core, classRun, assignment);
  page.paket = packageRun?.state ?? null;

  // The task's number stands on the page and in the address, so that a link
  // opens the same task. The figure comes first; the page's first task leaves
  // the rest (firstOnly) until its figure is on the screen.
  function showTask(firstOnly = false) {
    page.number = core.taskNumber();
    solutionLine.textContent = '';
    practice.hideSteps();
    draw();
    if (!firstOnly) showPractice();
  }

  // The task's number and the level of the tasks to come.
  // A task without a number (rounded from exploring) leaves the address bare.
  const address = () =>
    (core.taskNumbered() ? `#aufgabe=${page.number}${stufeKey(levels.stufe)}` : location.pathname + location.search);

  // The number, the answer fields and the counts of the current task.
  function showPractice() {
    numberLine.textContent = classRun.active ? classRun.label() : `Aufgabe Nr. ${page.number}`;
    if (!sheetView.open) history.replaceState(null, '', classRun.active ? classRun.hash() : address());
    practice.show();
  }

  // The next task at the chosen level. Where the level offers none of the
  // checked types, the page says so and the task stays, as in the window; a
  // page without a task yet (its boxes as the browser restored them) takes one
  // of Stufe 3.
  function newTask(firstOnly = false) {
    const mask = typesMask(boxes.reduce((on, b) => Object.assign(on, { [b.value]: b.checked }), []));
    let stufe = levels.stufe;
    let refused = '';
    try {
      core.next(mask, bothSides.checked, stufe);
    } catch (error) {
      refused = error.message;
      if (page.number) {
        solutionLine.textContent = refused;
        return;
      }
      stufe = EVERY_TASK;
      core.next(mask, bothSides.checked, stufe);
    }
    Object.assign(page, { mask, bothSides: bothSides.checked, stufe, draws: core.draws() });
    showTask(firstOnly);
    if (refused) solutionLine.textContent = refused;
  }

  // The address's text decoded; a malformed escape (%E0%A4%A) as written, so
  // that the core names the character that does not belong in a number.
  function addressText(text) {
    try {
      return decodeURIComponent(text);
    } catch (error) {
      if (error instanceof URIError) return text;
      throw error;
    }
  }

  // The task of the address's number; false (with the German message shown)
  // when the address holds none or a wrong one.
  function taskFromAddress(firstOnly = false) {
    const match = /aufgabe=([^&]*)/.exec(location.hash);
    if (!match) return false;
    try {
      core.fromNumber(addressText(match[1]), levels.stufe);
    } catch (error) {
      solutionLine.textContent = error.message;
      return false;
    }
    page.draws = [];
    showTask(firstOnly);
    return true;
  }

  const explore = new Explore(core, metric, {
    practised: store.handler(() => {
      page.draws = [];
      showTask();
    }),
    toggled: (on) => {
      document.querySelector('main').hidden = on;
      if (!on) history.replaceState(null, '', address());
    },
  });

  startButton.addEventListener('click', store.handler(() => {
    if (explore.on) explore.toggle(false);
    if (classRun.active && !classRun.finished) {
      if (classRun.next()) {
        showTask();
      } else {
        startButton.textContent = 'Start';
        numberLine.textContent = 'Fertig';
        practice.showStatistics();
      }
      return;
    }
    classRun.stop();
    startButton.textContent = 'weiter';
    newTask();
  }));
  $('loesung').addEventListener('click', store.handler(() => {
    solutionLine.textContent = page.solution;
    core.solutionShown();
    practice.showStatistics();
  }));
  // A sheet's or a class's address; false for any other.
  function sheetFromAddress(firstOnly = false) {
    const sheet = /^#blatt=(.*)$/.exec(location.hash);
    const klasse = /^#klasse=(.*)$/.exec(location.hash);
    if ((sheet || klasse) && explore.on) explore.toggle(false);
    if (sheet) {
      sheetView.show(addressText(sheet[1]));
      blattButton.setAttribute('aria-expanded', 'true');
      return true;
    }
    sheetView.hide();
    blattButton.setAttribute('aria-expanded', 'false');
    if (!klasse) return false;
    try {
      classRun.start(addressText(klasse[1]), newSheetNumber());
    } catch (error) {
      classRun.stop();
      solutionLine.textContent = error.message;
      return false;
    }
    startButton.textContent = 'weiter';
    page.draws = [];
    showTask(firstOnly);
    return true;
  }

  const blattButton = $('blatt-knopf');
  blattButton.addEventListener('click', () => {
    location.hash = sheetView.open ? address() : 'blatt=';
  });
  window.addEventListener('hashchange', store.handler(() => {
    if (location.hash.startsWith('#klasse=') && classRun.active && location.hash === classRun.hash()) return;
    if (sheetFromAddress()) return;
    if (classRun.active) classRun.stop();
    levels.fromAddress();
    if (!location.hash.includes(`aufgabe=${page.number}`)) taskFromAddress();
  }));
  typesButton.addEventListener('click', () => {
    const open = typesPanel.hidden;
    typesPanel.hidden = !open;
    typesButton.setAttribute('aria-expanded', String(open));
  });

  // A new size or zoom fits the same task again.
  let pending = 0;
  const refit = () => {
    areaSize = null;
    cancelAnimationFrame(pending);
    pending = requestAnimationFrame(() => {
      areaSize = size();
      const [w, h, ratio] = areaSize;
      if (w !== surface.cssWidth || h !== surface.cssHeight || ratio !== surface.ratio) draw();
    });
  };
  new ResizeObserver(refit).observe(area);
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', refit);

  // Behind the sheet view, the page has its task as ever.
  if (packageRun) {
    packageRun.start();
    startButton.textContent = 'weiter';
    page.draws = [];
    showTask(true);
  } else if ((!sheetFromAddress(true) || sheetView.open) && !taskFromAddress(true)) {
    const message = solutionLine.textContent;
    newTask(true);
    if (message) solutionLine.textContent = message; // why the address's task was not taken
  }
  performance.mark('strahlen-erste-aufgabe');
  // The figure gets painted before the fields and the worked solution are built.
  await new Promise((resolve) => {
    setTimeout(resolve, 0);
  });
  showPractice();
  // A Start as the benchmark times it: from the call into the core until the
  // figure is in the page (the fields and the worked solution left aside).
  page.start = () => {
    core.next(page.mask, page.bothSides, page.stufe);
    draw();
  };
  if (exploring) explore.toggle(true);
  page.ready = true;
}

function showError(error) {
  const box = $('fehler');
  box.hidden = false;
  box.textContent = `Die Seite konnte nicht starten: ${error.message || error}`;
}

if ('serviceWorker' in navigator && location.protocol !== 'file:' && !packageAssignment()) {
  // Offline after the first visit; where service workers may not run, the page
  // works as it is. A package asks for no file beyond itself.
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
startPage().catch(showError);
// After the start, which begins by loading the core.
setUpHelp();

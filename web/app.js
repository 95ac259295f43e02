// The page: the controls of the desktop window (Start/"weiter", "Lösung", the
// task types), the figure as SVG, the solution line. The task, its drawing
// and its solution come from the core, whose glue (createStrahlenCore) the
// page's script carries before this.
import { Core, typesMask } from './core.js';
import { CanvasTextMetric, SvgSurface } from './surface.js';

const $ = (id) => document.getElementById(id);

function randomSeed() {
  const words = new Uint32Array(2);
  crypto.getRandomValues(words);
  return words;
}

export async function startPage() {
  const metric = new CanvasTextMetric();
  // The wasm compiles in the background (the page's head started it; the
  // single file carries it inline).
  const loading = Core.load(createStrahlenCore, metric, globalThis.strahlenWasm);
  const area = $('zeichenflaeche');
  const surface = new SvgSurface($('figur'), metric);
  const size = () => [Math.floor(area.clientWidth), Math.floor(area.clientHeight), window.devicePixelRatio || 1];
  // The area's size as last measured: a Start reads no layout, which would
  // make the browser lay out the last figure first. A resize measures again.
  let areaSize = null;
  // The area is white (the style sheet) until the first task is drawn.
  const core = await loading;
  core.setSeparator(',');
  const [low, high] = randomSeed();
  core.seed(low, high);

  const startButton = $('start');
  const solutionLine = $('loesungszeile');
  const typesButton = $('typen-knopf');
  const typesPanel = $('typen');
  const boxes = [...document.querySelectorAll('input[name="typ"]')];
  // The types' names come from the core, as the desktop dialog's do.
  for (const box of boxes) box.after(` ${core.typeName(Number(box.value))}`);
  const bothSides = $('beide-seiten');

  // What the page shows, also for the browser tests.
  const page = { ready: false, draws: [], number: '', mask: 0, bothSides: true, solution: '' };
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

  // The overall counts, and today's with their date, each in a key of its own.
  const STATISTICS_KEY = 'strahlensaetze.statistik';
  const TODAY_KEY = 'strahlensaetze.heute';
  const numberLine = $('nummer');
  const hintButton = $('tipp');
  const hintText = $('tipptext');
  const statisticsLine = $('statistik');
  const resetButton = document.createElement('button');
  resetButton.type = 'button';
  resetButton.textContent = 'Statistik zurücksetzen';
  resetButton.addEventListener('click', () => {
    core.resetStatistics();
    showStatistics();
  });
  const storeNote = document.createElement('span');
  storeNote.className = 'hinweis';
  storeNote.id = 'statistik-hinweis';
  // "Heute" ends at the device's local midnight. The browser tests set the
  // clock (strahlenUhr, a function giving a Date) before the page starts.
  const clock = typeof globalThis.strahlenUhr === 'function' ? globalThis.strahlenUhr : () => new Date();
  const localDate = () => {
    const now = clock();
    const two = (n) => String(n).padStart(2, '0');
    return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
  };
  const stored = (key) => {
    try {
      return localStorage.getItem(key) || '';
    } catch {
      return ''; // no storage here: counts for this visit only
    }
  };
  // Over what the key holds now: another tab's counts add up with these. A
  // text that the core cannot take (a later version's, or unreadable) stays.
  const store = (key, today) => {
    const text = core.saveStatistics(stored(key), today);
    if (text === null) return;
    try {
      localStorage.setItem(key, text);
    } catch {
      // storage refused (private mode): the counts stay for this visit
    }
  };
  // The counts kept in this browser, read after the first figure is drawn and
  // before anything can settle a task.
  let savedRevision = null;
  function loadStatistics() {
    if (savedRevision !== null) return;
    core.setToday(localDate());
    core.loadStatistics(stored(STATISTICS_KEY));
    core.loadTodayStatistics(stored(TODAY_KEY));
    savedRevision = core.statisticsRevision();
  }
  // A control's handler, with the kept counts read first.
  const handler = (fn) => (event) => {
    loadStatistics();
    fn(event);
  };
  const fields = $('felder');
  const verdictLine = $('urteil');
  const stepsPane = $('weg');
  const stepsButton = $('loesungsweg');

  // The answer fields of the current task, one per unknown, a to d.
  function showFields() {
    fields.replaceChildren();
    for (const letter of core.letters()) {
      const box = document.createElement('div');
      box.className = 'feld';
      box.dataset.letter = letter;
      const label = document.createElement('label');
      label.htmlFor = `antwort-${letter}`;
      label.textContent = `${letter} =`;
      const input = document.createElement('input');
      input.id = `antwort-${letter}`;
      input.type = 'text';
      input.spellcheck = false;
      input.autocapitalize = 'off';
      input.setAttribute('aria-describedby', `wort-${letter}`);
      input.addEventListener('input', () => {
        core.setAnswer(letter, input.value);
        box.className = 'feld'; // a changed answer has no verdict yet
        word.textContent = '';
      });
      const word = document.createElement('span');
      word.className = 'wort';
      word.id = `wort-${letter}`;
      box.append(label, input, word);
      fields.append(box);
    }
    verdictLine.textContent = '';
    hintText.replaceChildren();
    hintButton.disabled = !core.hintAvailable();
  }

  const verdictClass = { richtig: 'richtig', 'zu ungenau': 'ungenau', falsch: 'falsch', 'nicht lesbar': 'unlesbar' };

  function checkAnswers() {
    if (!core.checkAnswers()) return; // every field empty: not a try
    for (const box of fields.children) {
      const result = core.verdict(box.dataset.letter);
      box.className = result ? `feld ${verdictClass[result.verdict]}` : 'feld';
      box.querySelector('.wort').textContent = result ? result.text : '';
    }
    verdictLine.textContent = core.allRight() ? 'Alles richtig!' : '';
    hintButton.disabled = !core.hintAvailable();
    if (core.allRight()) draw(); // without the hint's highlight
    showStatistics();
  }

  // "Tipp": the next rung's lines; the figure shows the step's segments.
  function nextHint() {
    const hint = core.nextHint();
    hintButton.disabled = !core.hintAvailable();
    if (!hint) return;
    hintText.replaceChildren(...hint.lines.map((line) => {
      const p = document.createElement('p');
      p.textContent = line;
      return p;
    }));
    draw();
    showStatistics();
    // On a phone the hint comes below the screen's edge: it is brought up, as
    // little as needed, so that the figure above it stays in view as far as it can.
    hintText.scrollIntoView({ block: 'nearest' });
  }

  // The counts of settled tasks, kept in this browser only when they change.
  function showStatistics() {
    loadStatistics();
    core.setToday(localDate()); // past midnight "Heute" starts again
    if (core.statisticsRevision() !== savedRevision) {
      store(STATISTICS_KEY, false);
      store(TODAY_KEY, true);
      savedRevision = core.statisticsRevision();
    }
    const { today, overall } = core.statistics();
    const words = (c) => `${c[0]} auf Anhieb, ${c[1]} mit Hilfe, ${c[2]} aufgegeben`;
    storeNote.textContent = core.statisticsMessage();
    statisticsLine.replaceChildren(`Heute: ${words(today)}. Insgesamt: ${words(overall)}.`, resetButton,
      ...(storeNote.textContent ? [storeNote] : []));
  }

  function showSteps() {
    const list = $('schritte');
    list.replaceChildren(...core.steps(!stepsPane.hidden).map((line) => {
      const item = document.createElement('li');
      item.textContent = line;
      return item;
    }));
  }

  // The task's number stands on the page and in the address, so that a link
  // opens the same task. The figure comes first; the page's first task leaves
  // the rest (firstOnly) until its figure is on the screen.
  function showTask(firstOnly = false) {
    page.number = core.taskNumber();
    solutionLine.textContent = '';
    // A new task starts with its worked solution hidden.
    stepsPane.hidden = true;
    stepsButton.setAttribute('aria-expanded', 'false');
    draw();
    if (!firstOnly) showPractice();
  }

  // The number, the answer fields, the worked solution and the counts of the
  // current task.
  function showPractice() {
    numberLine.textContent = `Aufgabe Nr. ${page.number}`;
    history.replaceState(null, '', `#aufgabe=${page.number}`);
    showFields();
    showStatistics();
  }

  function newTask(firstOnly = false) {
    page.mask = typesMask(boxes.map((b) => b.checked));
    page.bothSides = bothSides.checked;
    core.next(page.mask, page.bothSides);
    page.draws = core.draws();
    showTask(firstOnly);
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
      core.fromNumber(addressText(match[1]));
    } catch (error) {
      solutionLine.textContent = error.message;
      return false;
    }
    page.draws = [];
    showTask(firstOnly);
    return true;
  }

  startButton.addEventListener('click', handler(() => {
    startButton.textContent = 'weiter';
    newTask();
  }));
  $('loesung').addEventListener('click', handler(() => {
    solutionLine.textContent = page.solution;
    core.solutionShown();
    showStatistics();
  }));
  hintButton.addEventListener('click', handler(nextHint));
  $('antworten').addEventListener('submit', handler((event) => {
    event.preventDefault();
    checkAnswers();
  }));
  // Enter in a field after "Alles richtig!" goes on to the next task, as in
  // the window.
  $('antworten').addEventListener('keydown', (event) => {
    if (event.key === 'Enter' && event.target.tagName === 'INPUT' && core.allRight()) {
      event.preventDefault();
      startButton.click();
    }
  });
  stepsButton.addEventListener('click', handler(() => {
    const open = stepsPane.hidden;
    stepsPane.hidden = !open;
    stepsButton.setAttribute('aria-expanded', String(open));
    if (open) {
      showSteps();
      showStatistics();
      // The pane stands last on the page, on a phone below the screen.
      stepsPane.scrollIntoView({ block: 'nearest' });
    }
  }));
  window.addEventListener('hashchange', handler(() => {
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

  if (!taskFromAddress(true)) {
    const message = solutionLine.textContent;
    newTask(true);
    solutionLine.textContent = message; // why the address's task was not taken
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
    core.next(page.mask, page.bothSides);
    draw();
  };
  page.ready = true;
}

function showError(error) {
  const box = $('fehler');
  box.hidden = false;
  box.textContent = `Die Seite konnte nicht starten: ${error.message || error}`;
}

if ('serviceWorker' in navigator && location.protocol !== 'file:') {
  // Offline after the first visit; where service workers may not run, the page
  // works as it is.
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
startPage().catch(showError);

// The practice page: the controls of the desktop window (Start/"weiter",
// "Lösung", the task types), the figure, the solution line and the task's
// number in the address, with the practice beside or below it (practice.js),
// the counts it keeps (statistics.js) and the level of its tasks (stufe.js).
// What a task is, how it is drawn and judged comes from the core.
import { typesMask } from './core.js';
import { FigureArea } from './figure.js';
import { Practice } from './practice.js';
import { StatisticsStore } from './statistics.js';
import { EVERY_TASK, LevelChoice, stufeKey } from './stufe.js';

const $ = (id) => document.getElementById(id);

// The address's text decoded; a malformed escape (%E0%A4%A) as written, so
// that the core names the character that does not belong in a number.
export function addressText(text) {
  try {
    return decodeURIComponent(text);
  } catch (error) {
    if (error instanceof URIError) return text;
    throw error;
  }
}

// The test hook: plain data only, so that a driver reads it at once.
function pageState() {
  return { ready: false, drawn: 0, draws: [], number: '', mask: 0, bothSides: true, stufe: EVERY_TASK, solution: '' };
}

export class TaskPage {
  constructor(core, metric, stored) {
    this.core = core;
    this.startButton = $('start');
    this.solutionLine = $('loesungszeile');
    this.changeLine = $('wahl-hinweis');
    this.numberLine = $('nummer');
    this.state = pageState();
    globalThis.strahlenSeite = this.state;
    this.boxes = this.typeBoxes();
    this.bothSides = $('beide-seiten');
    this.levels = new LevelChoice(core, this.bothSides, stored, () => this.showAddress());
    this.figure = new FigureArea($('zeichenflaeche'), $('figur'), metric,
      (w, h, ratio) => core.present(w, h, ratio));
    // "Heute" ends at the device's local midnight. The browser tests set the
    // clock (strahlenUhr, a function giving a Date) before the page starts.
    const clock = typeof globalThis.strahlenUhr === 'function' ? globalThis.strahlenUhr : () => new Date();
    this.store = new StatisticsStore(core, clock);
    this.practice = new Practice(core, this.store, () => this.draw(), () => this.startButton.click());
    this.classRun = null; // the class's link (klasse.js), once one is opened
    this.sheetOpen = () => false;
    this.leaveExplore = () => {};
    this.wireControls();
  }

  // A box for each kind of task beside the types, in the core's order, each
  // named by the core as the desktop dialog's are.
  typeBoxes() {
    for (const type of this.core.kindTypes()) {
      const label = document.createElement('label');
      const box = document.createElement('input');
      Object.assign(box, { type: 'checkbox', name: 'typ', value: String(type) });
      label.append(box);
      $('sachaufgaben').append(label);
    }
    const boxes = [...document.querySelectorAll('input[name="typ"]')];
    for (const box of boxes) box.after(` ${this.core.typeName(Number(box.value))}`);
    return boxes;
  }

  wireControls() {
    const { store } = this;
    this.startButton.addEventListener('click', store.handler(() => this.start()));
    $('loesung').addEventListener('click', store.handler(() => {
      this.solutionLine.textContent = this.figure.solution;
      this.core.solutionShown();
      this.practice.showStatistics();
    }));
    const typesButton = $('typen-knopf');
    const typesPanel = $('typen');
    typesButton.addEventListener('click', () => {
      const open = typesPanel.hidden;
      typesPanel.hidden = !open;
      typesButton.setAttribute('aria-expanded', String(open));
    });
  }

  draw() {
    this.figure.draw();
    this.state.solution = this.figure.solution;
    this.state.drawn = this.figure.drawn;
  }

  // Start and "weiter": the class's next task while a class's link runs,
  // else the next task at the chosen level.
  start() {
    this.leaveExplore();
    // On a phone the page scrolls: the next task is seen from its figure,
    // not from the fields or the worked solution the last one left in view.
    window.scrollTo(0, 0);
    const run = this.classRun;
    if (run?.active && !run.finished) {
      if (run.next()) {
        this.showTask();
      } else {
        this.startButton.textContent = 'Start';
        this.numberLine.textContent = 'Fertig';
        this.practice.showStatistics();
      }
      return;
    }
    run?.stop();
    this.startButton.textContent = 'weiter';
    this.newTask();
  }

  // The task's number and the level of the tasks to come. A task without a
  // number (rounded from exploring) leaves the address bare.
  address() {
    const { core } = this;
    return core.taskNumbered() ? `#aufgabe=${this.state.number}${stufeKey(this.levels.stufe)}`
      : location.pathname + location.search;
  }

  showAddress() {
    if (this.sheetOpen()) return;
    history.replaceState(null, '', this.classRun?.active ? this.classRun.hash() : this.address());
  }

  // The task's number stands on the page and in the address, so that a link
  // opens the same task. The figure comes first; the page's first task leaves
  // the rest (firstOnly) until its figure is on the screen.
  showTask(firstOnly = false) {
    this.state.number = this.core.taskNumber();
    this.solutionLine.textContent = '';
    this.practice.hideSteps();
    this.draw();
    if (!firstOnly) this.showPractice();
  }

  // The number, the answer fields and the counts of the current task.
  showPractice() {
    const run = this.classRun;
    this.numberLine.textContent = run?.active ? run.label() : `Aufgabe Nr. ${this.state.number}`;
    this.showAddress();
    this.practice.show();
  }

  // Why the task is not of the chosen level or types, or nothing.
  showChange(text) {
    this.changeLine.textContent = text;
    this.changeLine.hidden = !text;
  }

  // The next task at the chosen level. A choice that offers no task there
  // (a remembered level, boxes as the browser restored them) gets one from
  // the core's wider choice, and the line beside the fields says so.
  newTask(firstOnly = false) {
    const { core, state } = this;
    const mask = typesMask(this.boxes.reduce((on, b) => Object.assign(on, { [b.value]: b.checked }), []));
    core.next(mask, this.bothSides.checked, this.levels.stufe);
    Object.assign(state, { mask, bothSides: this.bothSides.checked, stufe: this.levels.stufe, draws: core.draws() });
    this.showChange(core.choiceChange());
    this.showTask(firstOnly);
  }

  // A task made elsewhere (a number, a class's link, Entdecken) is current.
  taken(firstOnly = false) {
    this.state.draws = [];
    this.showChange('');
    this.showTask(firstOnly);
  }

  // The task of the address's number; false (with the German message shown)
  // when the address holds none or a wrong one.
  taskFromAddress(firstOnly = false) {
    const match = /aufgabe=([^&]*)/.exec(location.hash);
    if (!match) return false;
    try {
      this.core.fromNumber(addressText(match[1]), this.levels.stufe);
    } catch (error) {
      this.solutionLine.textContent = error.message;
      return false;
    }
    this.taken(firstOnly);
    return true;
  }

  // The first task: the address's, or the stream's, with why the address's
  // was not taken.
  firstTask() {
    if (this.taskFromAddress(true)) return;
    const message = this.solutionLine.textContent;
    this.newTask(true);
    if (message) this.solutionLine.textContent = message;
  }

  // A new address typed in or followed: its level and task.
  addressChanged() {
    this.levels.fromAddress();
    if (!location.hash.includes(`aufgabe=${this.state.number}`)) this.taskFromAddress();
  }
}

// The core in WebAssembly, behind one class whose methods call it and turn
// its answers into JavaScript values. Everything a task is made of (the
// figure, its drawing calls, the solution line, the verdicts, the counts)
// comes from the same C++ sources as the desktop program; nothing of it is
// computed here.

// Bit t of the mask stands for task type t, in the order of the check boxes.
export function typesMask(checked) {
  return checked.reduce((mask, on, type) => (on ? mask | (1 << type) : mask), 0);
}

// A pen as the drawing calls carry it; the default (black, one pixel) adds nothing,
// so that plain calls read as strahlen-trace writes them.
function pen(colour, width) {
  if ((colour >>> 0) === 0xff000000 && width === 1) return {};
  return { colour: colour >>> 0, lineWidth: width };
}

const VERDICTS = ['richtig', 'zu ungenau', 'falsch', 'nicht lesbar'];
const ANSATZ_VERDICTS = ['richtig', 'stimmt, hilft aber nicht', 'falsch', 'nicht lesbar'];

export class Core {
  constructor(module) {
    this.m = module;
    this.decoder = new TextDecoder();
    // The calls that set the module's state, kept while another module is
    // to take over (adopt); null once none is.
    this.journal = null;
  }

  // The page's first module draws the first task only; the practice module
  // takes over from it once that is on the screen. The same calls again give
  // it the same stream at the same task (one that failed fails again).
  adopt(module) {
    const calls = this.journal ?? [];
    this.journal = null;
    this.m = module;
    for (const [name, args] of calls) {
      try {
        this[name](...args);
      } catch {
        // it failed the first time too
      }
    }
  }

  keep(name, args) {
    this.journal?.push([name, args]);
  }

  // createFactory: the module's factory, from the served ES module or the
  // script inlined in the single file. measure: the page's text metric.
  // compiled: a promise of the compiled wasm, where the page started compiling
  // it early; otherwise the module loads its wasm itself.
  static async load(createFactory, measure, compiled = null) {
    const settings = {
      measureTextWidth: (text) => measure.width(text),
      measureTextHeight: (text) => measure.height(text),
    };
    if (!compiled) return new Core(await createFactory(settings));
    let fail;
    const failed = new Promise((_, reject) => {
      fail = reject;
    });
    settings.instantiateWasm = (imports, done) => {
      compiled
        .then((wasm) => WebAssembly.instantiate(wasm, imports).then((instance) => done(instance, wasm)))
        .catch(fail);
      return {};
    };
    return new Core(await Promise.race([createFactory(settings), failed]));
  }

  seed(low, high) {
    this.keep('seed', [low, high]);
    this.m._strahlen_seed(low >>> 0, high >>> 0);
  }

  // Calls fn with a copy of text in the module's memory and its length in
  // bytes, which counts a NUL inside the text too.
  withText(text, fn) {
    const length = this.m.lengthBytesUTF8(text);
    const p = this.m._malloc(length + 1);
    this.m.stringToUTF8(text, p, length + 1);
    try {
      return fn(p, length);
    } finally {
      this.m._free(p);
    }
  }

  setSeparator(separator) {
    this.keep('setSeparator', [separator]);
    this.withText(separator, (p) => this.m._strahlen_set_separator(p));
  }

  // The task of a task number, practised at stufe (1 to 3); throws an Error
  // with the German message for a wrong or mistyped number.
  fromNumber(number, stufe = 3) {
    this.keep('fromNumber', [number, stufe]);
    return this.check(this.withText(number, (p) => this.m._strahlen_from_number(p, stufe)));
  }

  taskNumber() {
    return this.m.UTF8ToString(this.m._strahlen_task_number());
  }

  // Whether the current task has a number (one rounded from exploring may not).
  taskNumbered() {
    return this.m._strahlen_task_numbered() === 1;
  }

  // The kinds of task beside the five types, by number: [5, 6, 7, …].
  kindTypes() {
    const list = this.m.UTF8ToString(this.m._strahlen_kind_types());
    return list ? list.split(',').map(Number) : [];
  }

  // The name of task type t, "2 Strahlen, 3 Parallelen", or of a kind.
  typeName(type) {
    return this.m.UTF8ToString(this.m._strahlen_type_name(type));
  }

  // What level stufe asks and offers: "Stufe 1 (ganze Zahlen, ein Schritt):
  // 1. Strahlensatz, …".
  stufeText(stufe, bothSides) {
    return this.m.UTF8ToString(this.m._strahlen_stufe_text(stufe, bothSides ? 1 : 0));
  }

  // The unit each field is asked in, in the letters' order, "" for a plain
  // number: ["m"].
  units() {
    return this.m.UTF8ToString(this.m._strahlen_units()).split('\n').slice(0, -1);
  }

  // The unknowns' letters in order, ["a", "b"].
  letters() {
    return [...this.m.UTF8ToString(this.m._strahlen_letters())];
  }

  lines(pointer) {
    return this.m.UTF8ToString(pointer).split('\n').filter((line) => line);
  }

  // The worked solution, one line a step; shown = the pupil sees it now.
  steps(shown = false) {
    return this.lines(this.m._strahlen_steps(shown ? 1 : 0));
  }

  solutionShown() {
    this.m._strahlen_solution_shown();
  }

  setAnswer(letter, text) {
    this.withText(text, (p) => this.m._strahlen_set_answer(letter.charCodeAt(0), p));
  }
  // Whether an answer carries its own unit ("62,2 m").
  carriesUnit(text) {
    return this.withText(text, (p) => this.m._strahlen_carries_unit(p)) === 1;
  }


  // "Prüfen": false when every field was empty (not a try).
  checkAnswers() {
    return this.m._strahlen_check_answers() === 1;
  }

  // The verdict of a field after "Prüfen": { verdict: 'richtig' | 'zu ungenau' |
  // 'falsch' | 'nicht lesbar', text: "nicht lesbar: keine Zahl" }, or null.
  verdict(letter) {
    const v = this.m._strahlen_verdict(letter.charCodeAt(0));
    if (v < 0) return null;
    return { verdict: VERDICTS[v], text: this.m.UTF8ToString(this.m._strahlen_text()) };
  }

  setAnsatz(letter, text) {
    this.withText(text, (p) => this.m._strahlen_set_ansatz(letter.charCodeAt(0), p));
  }

  // The verdict of an unknown's Ansatz: { verdict: 'richtig' | 'stimmt, hilft
  // aber nicht' | 'falsch' | 'nicht lesbar', text: "falsch: keine Strecke der
  // Figur ist 31 lang" }, or null for an empty one. No try.
  checkAnsatz(letter) {
    const v = this.m._strahlen_check_ansatz(letter.charCodeAt(0));
    if (v < 0) return null;
    return { verdict: ANSATZ_VERDICTS[v], text: this.m.UTF8ToString(this.m._strahlen_text()) };
  }

  allRight() {
    return this.m._strahlen_all_right() === 1;
  }

  // "Tipp": { rung, lines } of the next rung, or null when nothing is left.
  nextHint() {
    const rung = this.m._strahlen_next_hint();
    return rung === 0 ? null : { rung, lines: this.lines(this.m._strahlen_text()) };
  }

  hintAvailable() {
    return this.m._strahlen_hint_available() === 1;
  }

  // Whether the task's unknowns have an Ansatz to check (a converse task has none).
  ansatzOffered() {
    return this.m._strahlen_ansatz_offered() === 1;
  }

  // The statistics: the overall counts, and today's with their date (the
  // device's local date, "2026-03-14"), each as the text its local-storage key
  // keeps.
  loadStatistics(text) {
    this.withText(text, (p, length) => this.m._strahlen_stats_load(p, length));
  }

  setToday(date) {
    this.withText(date, (p) => this.m._strahlen_stats_today(p));
  }

  loadTodayStatistics(text) {
    this.withText(text, (p, length) => this.m._strahlen_stats_load_today(p, length));
  }

  // The text to store over what the storage holds now (stored), or null where
  // the stored text must stay as it is (a later version's, or unreadable).
  saveStatistics(stored, today = false) {
    return this.withText(stored, (p, length) => {
      const text = this.m._strahlen_stats_save_over(p, length, today ? 1 : 0);
      return text ? this.m.UTF8ToString(text) : null;
    });
  }

  statisticsRevision() {
    return this.m._strahlen_stats_revision();
  }

  resetStatistics() {
    this.m._strahlen_stats_reset();
  }

  // { today: [first try, with hints, given up], overall: [...] }, as decimal
  // texts: the counts go beyond what a number holds exactly. Of every task, or
  // of those practised at Stufe 1 or 2.
  statistics(stufe = 0) {
    const [today, overall] = this.m.UTF8ToString(this.m._strahlen_stats_counts(stufe)).split(';');
    return { today: today.split(','), overall: overall.split(',') };
  }

  // '' or the message that the stored statistics were left as they are.
  statisticsMessage() {
    return this.m.UTF8ToString(this.m._strahlen_stats_message());
  }

  // The next task of the page's stream that fits the level (1 to 3); returns
  // its type. Where the level offers none of the types, the task comes from
  // the lowest level that does, and choiceChange() says so.
  next(mask, bothSides, stufe = 3) {
    this.keep('next', [mask, bothSides, stufe]);
    return this.check(this.m._strahlen_next(mask, bothSides ? 1 : 0, stufe));
  }

  // '' or what the last next() changed in the choice, and why: "Stufe 1 hat
  // keine Sachaufgaben: Aufgaben der Stufe 3".
  choiceChange() {
    return this.m.UTF8ToString(this.m._strahlen_choice_change());
  }

  // A task from scripted random results, as strahlen-trace --draws.
  fromDraws(draws, mask, bothSides) {
    this.keep('fromDraws', [draws, mask, bothSides]);
    const p = this.m._malloc(4 * Math.max(1, draws.length));
    this.m.HEAP32.set(draws, p >> 2);
    const type = this.m._strahlen_from_draws(p, draws.length, mask, bothSides ? 1 : 0);
    this.m._free(p);
    return this.check(type);
  }

  // Draws the current task for a drawing area of width x height device
  // pixels (its CSS size times the device pixel ratio, not rounded): the
  // desktop's drawing centred in the area (with the parallels of three rays
  // marked by arrows), or a hint's as practice mode draws it. Returns the
  // drawing calls in device pixels and the solution line.
  present(width, height, ratio, fixedMetric = false) {
    const n = this.check(this.m._strahlen_present(width, height, ratio, fixedMetric ? 1 : 0));
    return { ops: this.ops(n), solution: this.m.UTF8ToString(this.m._strahlen_solution()) };
  }

  // The n integers of drawing calls that the core handed out last, as calls.
  ops(n) {
    const at = this.m._strahlen_ops() >> 2;
    const ints = this.m.HEAP32.subarray(at, at + n);
    const textsAt = this.m._strahlen_texts();
    const texts = this.m.HEAPU8.subarray(textsAt, textsAt + this.m._strahlen_texts_length());
    const ops = [];
    for (let i = 0; i < n; ) {
      const kind = ints[i];
      if (kind === 0) {
        const count = ints[i + 3];
        const points = [];
        for (let k = 0; k < count; ++k) points.push([ints[i + 4 + 2 * k], ints[i + 5 + 2 * k]]);
        ops.push({ op: 'polyline', points, ...pen(ints[i + 1], ints[i + 2]) });
        i += 4 + 2 * count;
      } else if (kind === 1) {
        const [x1, y1, x2, y2] = ints.subarray(i + 3, i + 7);
        ops.push({ op: 'rect', x1, y1, x2, y2, ...pen(ints[i + 1], ints[i + 2]) });
        i += 7;
      } else {
        const text = this.decoder.decode(texts.subarray(ints[i + 5], ints[i + 5] + ints[i + 6]));
        ops.push({ op: 'text', x: ints[i + 1], y: ints[i + 2], text, w: ints[i + 3], h: ints[i + 4] });
        i += 7;
      }
    }
    return ops;
  }

  // The current task as the integers of its recipe (empty without one), and
  // the task of such integers made the current one: how the page's two
  // modules hand a task over, also one without a number.
  recipe() {
    const at = this.m._strahlen_recipe() >> 2;
    return Array.from(this.m.HEAP32.subarray(at, at + this.m._strahlen_recipe_length()));
  }

  openRecipe(ints) {
    this.keep('openRecipe', [ints]);
    const p = this.m._malloc(4 * Math.max(1, ints.length));
    this.m.HEAP32.set(ints, p >> 2);
    const type = this.m._strahlen_open_recipe(p, ints.length);
    this.m._free(p);
    return type;
  }

  // Makes the other core's current task this one's.
  takeTaskOf(other) {
    if (other !== this) this.openRecipe(other.recipe());
  }

  // The random results the current task took (strahlen-trace --draws).
  draws() {
    const at = this.m._strahlen_draws() >> 2;
    return Array.from(this.m.HEAP32.subarray(at, at + this.m._strahlen_draws_length()));
  }

  check(result) {
    if (result < 0) throw new Error(this.m.UTF8ToString(this.m._strahlen_error()));
    return result;
  }
}

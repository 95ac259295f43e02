// The class's link (#klasse=SEED&anzahl=N&typen=LIST&…): the sheet's
// exercises of group A, practised one after another ("Aufgabe 3 von 12") as
// any task of the page is, counted in the same statistics by the core's
// practice session, and a summary at the end that the pupil can show or copy.
// Nothing leaves the device.

const $ = (id) => document.getElementById(id);

// How the core's session settled a task that was left (strahlen_leave_task).
const OUTCOMES = ['nicht bearbeitet', 'auf Anhieb richtig', 'mit Hilfe', 'aufgegeben'];

export class ClassRun {
  constructor(core, sheetCore) {
    this.core = core;
    this.sheet = sheetCore;
    this.active = false;
    this.numbers = [];
    this.outcomes = [];
    this.index = 0;
    // Told of each exercise as it is left: (index, the session's outcome 0..3).
    this.settled = null;
    this.summaryBox = $('zusammenfassung');
    this.summaryText = $('zusammenfassung-text');
    $('zusammenfassung-kopieren').addEventListener('click', () => this.copy());
  }

  // Starts the class's practice from an address (after "#klasse="); throws
  // with the core's message where it holds no sheet.
  start(address, seed) {
    const { choices, exercise } = this.sheet.read(address, seed);
    this.stufe = choices.stufe; // the level its tasks count at
    this.sheet.make(false);
    this.numbers = this.sheet.numbers();
    this.address = this.sheet.address(true);
    this.seed = this.address.split('&')[0];
    // The link itself starts afresh; an address with its exercise (&nr=, as
    // the page writes it) goes on where it was, after a reload.
    this.outcomes = (exercise > 0 && this.restored()) || this.numbers.map(() => null);
    this.active = true;
    this.finished = false;
    this.open(Math.max(1, exercise) - 1);
  }

  // Starts the practice of task numbers that come as they are (a package for
  // the learning platform), at exercise index with the outcomes (0..3) so far.
  startNumbers(numbers, stufe, seed, outcomes, index) {
    this.stufe = stufe;
    this.numbers = numbers;
    this.address = null; // nothing to keep in the tab: the platform keeps it
    this.seed = seed;
    this.outcomes = numbers.map((_, i) => (i < index ? OUTCOMES[outcomes[i]] : null));
    this.active = true;
    this.finished = false;
    this.open(index);
  }

  // How the exercises went so far, kept in this tab (sessionStorage) for a
  // reload in the middle of the sheet; null where nothing is kept.
  storageKey() {
    return `strahlensaetze.klasse.${this.address}`;
  }

  restored() {
    try {
      const kept = JSON.parse(sessionStorage.getItem(this.storageKey()));
      return Array.isArray(kept) && kept.length === this.numbers.length ? kept : null;
    } catch {
      return null; // nothing kept, or no storage here
    }
  }

  keep() {
    if (this.address === null) return;
    try {
      sessionStorage.setItem(this.storageKey(), JSON.stringify(this.outcomes));
    } catch {
      // storage refused: the summary holds for this page's life
    }
  }

  stop() {
    this.active = false;
    this.summaryBox.hidden = true;
    document.body.classList.remove('klasse-fertig');
  }

  open(index) {
    this.index = index;
    this.core.fromNumber(this.numbers[index], this.stufe);
  }

  // "Aufgabe 3 von 12", and the address that opens the same exercise again.
  label() {
    return `Aufgabe ${this.index + 1} von ${this.numbers.length} · Nr. ${this.numbers[this.index]}`;
  }

  hash() {
    if (this.address === null) return `#nr=${this.index + 1}`;
    return `#klasse=${this.address}&nr=${this.index + 1}`;
  }

  // "weiter": the exercise is left as the session counts it, then the next
  // one, or the summary after the last. Returns whether a task follows.
  next() {
    const outcome = this.core.m._strahlen_leave_task();
    this.outcomes[this.index] = OUTCOMES[outcome];
    this.keep();
    this.settled?.(this.index, outcome);
    if (this.index + 1 < this.numbers.length) {
      this.open(this.index + 1);
      return true;
    }
    this.finished = true;
    this.showSummary();
    return false;
  }

  // Per exercise how it went, and the counts.
  summary() {
    const lines = [`Strahlensätze – Blatt-Nr. ${this.seed}, ${this.numbers.length} Aufgaben`];
    const counts = new Map(OUTCOMES.map((o) => [o, 0]));
    this.numbers.forEach((number, i) => {
      const outcome = this.outcomes[i] ?? OUTCOMES[0];
      counts.set(outcome, counts.get(outcome) + 1);
      lines.push(`Aufgabe ${i + 1} (Nr. ${number}): ${outcome}`);
    });
    lines.push(OUTCOMES.slice(1).concat(OUTCOMES[0]).map((o) => `${o}: ${counts.get(o)}`).join(', '));
    return lines.join('\n');
  }

  // The summary whole, without scrolling: as many rows as it has lines, and
  // as high as its text once wrapped.
  showSummary() {
    const text = this.summary();
    const box = this.summaryText;
    box.value = text;
    box.rows = text.split('\n').length;
    this.summaryBox.hidden = false;
    document.body.classList.add('klasse-fertig');
    box.style.height = 'auto';
    box.style.height = `${box.scrollHeight + box.offsetHeight - box.clientHeight}px`;
  }

  async copy() {
    const text = this.summaryText.value;
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      // Where the clipboard is closed to the page (file://), the selection.
      this.summaryText.select();
      document.execCommand('copy');
    }
  }
}

// The practice counts kept in this browser: the overall counts, and today's
// with their date, each in a local-storage key of its own and in the core's
// text. The core reads, adds up and writes the texts; this only fetches and
// keeps them.

const STATISTICS_KEY = 'strahlensaetze.statistik';
const TODAY_KEY = 'strahlensaetze.heute';

// The local date of a Date: "2026-03-14".
function localDate(now) {
  const two = (n) => String(n).padStart(2, '0');
  return `${now.getFullYear()}-${two(now.getMonth() + 1)}-${two(now.getDate())}`;
}

function stored(key) {
  try {
    return localStorage.getItem(key) || '';
  } catch {
    return ''; // no storage here: counts for this visit only
  }
}

export class StatisticsStore {
  // clock: a function giving the present as a Date; "Heute" ends at the
  // device's local midnight.
  constructor(core, clock) {
    this.core = core;
    this.clock = clock;
    this.savedRevision = null;
    // While the practice core is on its way (app.js), a promise of it: the
    // controls' handlers wait for it.
    this.waiting = null;
  }

  // The kept counts, read once: after the first figure is drawn and before
  // anything can settle a task.
  load() {
    if (this.savedRevision !== null) return;
    const { core } = this;
    core.setToday(localDate(this.clock()));
    core.loadStatistics(stored(STATISTICS_KEY));
    core.loadTodayStatistics(stored(TODAY_KEY));
    this.savedRevision = core.statisticsRevision();
  }

  // A control's handler, with the kept counts read first; one pressed before
  // the practice core is there runs once it is.
  handler(fn) {
    const run = (event) => {
      this.load();
      fn(event);
    };
    return (event) => {
      if (!this.waiting) return run(event);
      if (event?.type === 'submit') event.preventDefault();
      return this.waiting.then(() => run(event));
    };
  }

  // Keeps the counts where they changed, and starts "Heute" again past
  // midnight.
  save() {
    this.load();
    const { core } = this;
    core.setToday(localDate(this.clock()));
    if (core.statisticsRevision() === this.savedRevision) return;
    this.write(STATISTICS_KEY, false);
    this.write(TODAY_KEY, true);
    this.savedRevision = core.statisticsRevision();
  }

  // Over what the key holds now: another tab's counts add up with these. A
  // text that the core cannot take (a later version's, or unreadable) stays.
  write(key, today) {
    const text = this.core.saveStatistics(stored(key), today);
    if (text === null) return;
    try {
      localStorage.setItem(key, text);
    } catch {
      // storage refused (private mode): the counts stay for this visit
    }
  }
}

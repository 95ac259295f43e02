// The page as a package of the school's learning platform (SCORM 1.2): the
// assignment that the package carries (a sheet's group of task numbers) is
// practised one exercise after another as the class's link does it
// (klasse.js), and each answer, the score, the status and where the pupil is
// go to the platform's API, committed after every exercise. Without a
// platform, or with one that refuses, the practice goes on all the same and
// says that the results go nowhere. The values come from the core
// (scorm_api.cpp); this only hands them over.

const $ = (id) => document.getElementById(id);

// The API object as the standard searches for it: up through the frames'
// parents, then from the window that opened this one (the platform's
// pop-up). A window of another origin ends that way of the search.
function apiAbove(start) {
  let win = start;
  for (let hops = 0; win && hops < 500; ++hops) {
    try {
      if (win.API) return win.API;
      if (!win.parent || win.parent === win) return null;
    } catch {
      return null;
    }
    win = win.parent;
  }
  return null;
}

export function findApi(win = window) {
  const found = apiAbove(win);
  if (found) return found;
  try {
    return win.opener ? apiAbove(win.opener) : null;
  } catch {
    return null;
  }
}

const accepted = (answer) => answer === true || answer === 'true';

// The greeting's name: the first name of "Nachname, Vorname".
export function firstName(studentName) {
  const name = String(studentName ?? '').trim();
  const comma = name.indexOf(',');
  return (comma >= 0 ? name.slice(comma + 1) : name).trim();
}

export class PackageRun {
  // clock: milliseconds, for the session's time and each answer's latency.
  constructor(core, classRun, assignment, clock = () => performance.now()) {
    this.core = core;
    this.m = core.m;
    this.classRun = classRun;
    this.assignment = assignment;
    this.clock = clock;
    this.api = null;
    this.connected = false;
    this.done = false;
    // What the page shows and reports, also for the browser tests.
    this.state = { connected: false, line: '', commits: 0, refused: [] };
  }

  text(pointer) {
    return this.m.UTF8ToString(pointer);
  }

  // The API's calls, none of which may stop the practice: a throw counts as
  // a refusal.
  call(name, ...args) {
    try {
      return this.api[name](...args);
    } catch {
      return 'false';
    }
  }

  get(element) {
    return String(this.call('LMSGetValue', element) ?? '');
  }

  set(element, value) {
    if (!accepted(this.call('LMSSetValue', element, String(value)))) this.state.refused.push(element);
  }

  start() {
    const { core, assignment } = this;
    const count = assignment.aufgaben.length;
    this.started = this.clock();
    this.key = core.withText(assignment.text, (p) => this.text(this.m._strahlen_scorm_key(p)));
    this.outcomes = '0'.repeat(count);
    this.next = 0;
    this.api = findApi();
    this.connected = !!this.api && accepted(this.call('LMSInitialize', ''));
    let greeting = '';
    let closed = '';
    if (this.connected) {
      greeting = firstName(this.get('cmi.core.student_name'));
      // An attempt that ended keeps its result: practising it again in the
      // same attempt would overwrite it.
      const status = this.get('cmi.core.lesson_status');
      if (['passed', 'failed'].includes(status) && this.get('cmi.core.entry') !== 'resume') {
        closed = status === 'passed' ? 'bestanden' : 'nicht bestanden';
        this.done = true;
        this.call('LMSFinish', '');
      }
      this.interactions = Number.parseInt(this.get('cmi.interactions._count'), 10) || 0;
      // Where the last visit stopped: after a suspended one the entry is
      // "resume"; a reload within one visit keeps the launch's entry but has
      // its data. Either way the data count only as this assignment's.
      if (!this.done) this.resume(this.get('cmi.suspend_data'), count);
    }
    this.line = document.createElement('p');
    this.line.id = 'lernplattform';
    this.line.className = 'lernplattform';
    this.line.setAttribute('role', 'status');
    document.querySelector('main').prepend(this.line);
    document.body.classList.add('paket');
    const hello = greeting ? `Hallo ${greeting}! ` : '';
    if (closed) this.say(`${hello}${assignment.titel}: schon abgeschlossen (${closed}); geübt wird ohne neue Bewertung, für sie einen neuen Versuch beginnen.`);
    else if (this.connected) this.say(`${hello}${assignment.titel}: Deine Ergebnisse gehen an die Lernplattform.`);
    else if (this.api) this.say(`${assignment.titel}: Die Lernplattform antwortet nicht; geübt wird ohne sie, die Ergebnisse gehen nirgendwohin.`);
    else this.say(`${assignment.titel}: ohne Lernplattform geöffnet, die Ergebnisse gehen nirgendwohin.`);
    this.state.connected = this.connected;

    this.classRun.startNumbers(assignment.aufgaben, assignment.stufe, assignment.blatt,
      [...this.outcomes].map(Number), this.next);
    this.classRun.settled = (index, outcome) => this.settled(index, outcome);
    this.opened = this.clock();
    this.recorded = new Set();
    // After the practice's own handler: the core has judged the answers by then.
    $('antworten').addEventListener('submit', () => this.answered());
    window.addEventListener('pagehide', () => this.finish());
    if (this.connected && !this.done) this.report(); // incomplete from the first visit on
  }

  say(text) {
    this.line.textContent = text;
    this.state.line = text;
  }

  // Where the last visit stopped, if its data are this assignment's.
  resume(data, count) {
    const next = this.core.withText(data, (d) =>
      this.core.withText(this.key, (k) => this.m._strahlen_scorm_resume(d, k, count)));
    if (next < 0) return;
    this.next = next;
    this.outcomes = this.text(this.m._strahlen_scorm_text());
  }

  centiseconds(since) {
    return Math.max(0, Math.round((this.clock() - since) / 10));
  }

  timespan(since) {
    return this.text(this.m._strahlen_scorm_timespan(this.centiseconds(since)));
  }

  // Each answer that "Prüfen" judged as an interaction, once per value.
  answered() {
    if (!this.connected || this.done) return;
    const number = this.classRun.numbers[this.classRun.index];
    for (const letter of this.core.letters()) {
      const answer = this.text(this.m._strahlen_scorm_answer(letter.charCodeAt(0)));
      if (!answer) continue;
      const seen = `${this.classRun.index}\t${letter}\t${answer}`;
      if (this.recorded.has(seen)) continue;
      this.recorded.add(seen);
      const [type, response, result] = answer.split('\t');
      const n = `cmi.interactions.${this.interactions++}`;
      this.set(`${n}.id`, `${number}-${letter}`);
      this.set(`${n}.type`, type);
      this.set(`${n}.student_response`, response);
      this.set(`${n}.result`, result);
      this.set(`${n}.latency`, this.timespan(this.opened));
      this.set(`${n}.weighting`, '1');
    }
  }

  settled(index, outcome) {
    this.outcomes = this.outcomes.slice(0, index) + String(outcome) + this.outcomes.slice(index + 1);
    this.next = index + 1;
    this.opened = this.clock();
    if (!this.connected || this.done) return;
    if (this.finished()) this.finish();
    else this.report();
  }

  finished() {
    return this.next >= this.assignment.aufgaben.length;
  }

  // Status and where the pupil is, the score once every exercise is done;
  // committed. A score before the end would be the platform's verdict: with
  // a mastery score it turns the status into passed or failed when the
  // session ends, also that of a pupil who only paused.
  report() {
    const { m } = this;
    const outcomes = this.outcomes;
    const raw = this.core.withText(outcomes, (p) => m._strahlen_scorm_raw(p));
    const status = this.core.withText(outcomes, (p) =>
      this.text(m._strahlen_scorm_status(p, this.finished() ? 1 : 0, this.assignment.bestanden)));
    this.set('cmi.core.score.min', '0');
    this.set('cmi.core.score.max', '100');
    if (this.finished()) this.set('cmi.core.score.raw', String(raw));
    this.set('cmi.core.lesson_status', status);
    this.set('cmi.core.exit', this.finished() ? '' : 'suspend');
    this.set('cmi.suspend_data', this.core.withText(this.key, (k) => this.core.withText(outcomes, (o) =>
      this.text(m._strahlen_scorm_suspend(k, this.next, o)))));
    Object.assign(this.state, { raw, status });
    if (accepted(this.call('LMSCommit', ''))) {
      this.state.commits += 1;
    } else {
      this.say(`${this.assignment.titel}: Die Lernplattform nimmt die Ergebnisse nicht an; ` +
        'geübt wird weiter, die Ergebnisse gehen nirgendwohin.');
    }
  }

  // The last commit and the end of the session: after the last exercise, or
  // when the page goes away.
  finish() {
    if (!this.connected || this.done) return;
    this.set('cmi.core.session_time', this.timespan(this.started));
    this.report();
    this.done = true;
    this.call('LMSFinish', '');
  }
}

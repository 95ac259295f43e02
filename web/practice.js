// The practice below the figure: a field for each unknown with its verdict,
// "Prüfen", "Tipp" and its lines, the worked solution, and the counts of
// settled tasks. The core judges, climbs the hint ladder and counts; this
// shows what it says.

const $ = (id) => document.getElementById(id);

const ansatzClass = { richtig: 'richtig', 'stimmt, hilft aber nicht': 'ungenau', falsch: 'falsch', 'nicht lesbar': 'unlesbar' };
// Tab runs through the answer fields, then "Prüfen", then the Ansatz buttons
// and their fields, then the rest of the page: typing a, Tab, b, Enter checks
// both answers.
const TAB_ANSWERS = 1;
const TAB_CHECK = 2;
const TAB_ANSATZ = 3;
const verdictClass = { richtig: 'richtig', 'zu ungenau': 'ungenau', falsch: 'falsch', 'nicht lesbar': 'unlesbar' };

export class Practice {
  // store: the counts kept in this browser (statistics.js); redraw draws the
  // figure again (a hint's marks come and go); next goes on to the next task.
  constructor(core, store, redraw, next) {
    this.core = core;
    this.store = store;
    this.redraw = redraw;
    this.fields = $('felder');
    this.verdictLine = $('urteil');
    this.hintButton = $('tipp');
    this.hintText = $('tipptext');
    this.stepsPane = $('weg');
    this.stepsButton = $('loesungsweg');
    this.statisticsLine = $('statistik');
    this.resetButton = document.createElement('button');
    this.resetButton.type = 'button';
    this.resetButton.textContent = 'Statistik zurücksetzen';
    this.resetButton.addEventListener('click', () => {
      core.resetStatistics();
      this.showStatistics();
    });
    this.storeNote = document.createElement('span');
    this.storeNote.className = 'hinweis';
    this.storeNote.id = 'statistik-hinweis';

    this.hintButton.addEventListener('click', store.handler(() => this.nextHint()));
    const answers = $('antworten');
    $('pruefen').tabIndex = TAB_CHECK;
    answers.addEventListener('submit', store.handler((event) => {
      event.preventDefault();
      this.checkAnswers();
    }));
    // Enter in a field after "Alles richtig!" goes on to the next task, as in
    // the window.
    answers.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' && event.target.tagName === 'INPUT' && core.allRight()) {
        event.preventDefault();
        next();
      }
    });
    this.stepsButton.addEventListener('click', store.handler(() => {
      const open = this.stepsPane.hidden;
      this.stepsPane.hidden = !open;
      this.stepsButton.setAttribute('aria-expanded', String(open));
      if (open) {
        this.showSteps();
        this.showStatistics();
        // The pane stands last on the page, on a phone below the screen.
        this.stepsPane.scrollIntoView({ block: 'nearest' });
      }
    }));
  }

  // A new task starts with its worked solution hidden.
  hideSteps() {
    this.stepsPane.hidden = true;
    this.stepsButton.setAttribute('aria-expanded', 'false');
  }

  // The answer fields of the current task, one per unknown, a to d, and the
  // counts.
  show() {
    const { core, fields } = this;
    fields.replaceChildren();
    const ansatz = core.ansatzOffered();
    const units = core.units();
    for (const [i, letter] of core.letters().entries()) {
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
      input.tabIndex = TAB_ANSWERS;
      const word = document.createElement('span');
      word.className = 'wort';
      word.id = `wort-${letter}`;
      let unit = null;
      input.addEventListener('input', () => {
        core.setAnswer(letter, input.value);
        box.className = 'feld'; // a changed answer has no verdict yet
        word.textContent = '';
        // An answer typed with its unit shows it once.
        if (unit) unit.hidden = core.carriesUnit(input.value);
      });
      box.append(label, input);
      if (units[i]) { // the unit asked for after the field, "a = ____ m"
        unit = document.createElement('span');
        unit.className = 'einheit';
        unit.textContent = units[i];
        box.append(unit);
      }
      box.append(word);
      if (ansatz) box.append(this.ansatzFor(letter, box));
      fields.append(box);
      if (ansatz) fields.append(box.ansatz);
    }
    this.verdictLine.textContent = '';
    this.hintText.replaceChildren();
    this.hintButton.disabled = !core.hintAvailable();
    this.showStatistics();
  }

  // The optional Ansatz of an unknown: behind a small button beside its
  // field, on a line of its own beneath it; Enter judges it (no try).
  ansatzFor(letter, box) {
    const { core } = this;
    const button = document.createElement('button');
    button.type = 'button';
    button.className = 'ansatz-knopf';
    button.textContent = 'Ansatz';
    button.setAttribute('aria-expanded', 'false');
    button.setAttribute('aria-controls', `ansatzzeile-${letter}`);
    button.tabIndex = TAB_ANSATZ;
    const line = document.createElement('div');
    line.className = 'ansatz';
    line.id = `ansatzzeile-${letter}`;
    line.hidden = true;
    const input = document.createElement('input');
    input.id = `ansatz-${letter}`;
    input.type = 'text';
    input.spellcheck = false;
    input.autocapitalize = 'off';
    input.placeholder = `Ansatz für ${letter}, Enter prüft`;
    input.tabIndex = TAB_ANSATZ;
    input.setAttribute('aria-label', `Ansatz für ${letter}`);
    input.setAttribute('aria-describedby', `ansatzwort-${letter}`);
    const word = document.createElement('span');
    word.className = 'ansatzwort';
    word.id = `ansatzwort-${letter}`;
    input.addEventListener('input', () => {
      core.setAnsatz(letter, input.value);
      line.className = 'ansatz';
      word.textContent = '';
    });
    input.addEventListener('keydown', this.store.handler((event) => {
      if (event.key !== 'Enter') return;
      event.preventDefault(); // no "Prüfen" of the answers
      event.stopPropagation();
      const result = core.checkAnsatz(letter);
      line.className = result ? `ansatz ${ansatzClass[result.verdict]}` : 'ansatz';
      word.textContent = result ? result.text : '';
      this.showStatistics();
    }));
    button.addEventListener('click', () => {
      line.hidden = !line.hidden;
      button.setAttribute('aria-expanded', String(!line.hidden));
      if (!line.hidden) input.focus();
    });
    line.append(input, word);
    box.ansatz = line;
    return button;
  }

  checkAnswers() {
    const { core } = this;
    if (!core.checkAnswers()) return; // every field empty: not a try
    for (const box of this.fields.querySelectorAll('.feld')) {
      const result = core.verdict(box.dataset.letter);
      box.className = result ? `feld ${verdictClass[result.verdict]}` : 'feld';
      box.querySelector('.wort').textContent = result ? result.text : '';
    }
    this.verdictLine.textContent = core.allRight() ? 'Alles richtig!' : '';
    this.hintButton.disabled = !core.hintAvailable();
    if (core.allRight()) this.redraw(); // without the hint's highlight
    this.showStatistics();
  }

  // "Tipp": the next rung's lines; the figure shows the step's segments.
  nextHint() {
    const hint = this.core.nextHint();
    this.hintButton.disabled = !this.core.hintAvailable();
    if (!hint) return;
    this.hintText.replaceChildren(...hint.lines.map((line) => {
      const p = document.createElement('p');
      p.textContent = line;
      return p;
    }));
    this.redraw();
    this.showStatistics();
    // On a phone the hint comes below the screen's edge: it is brought up, as
    // little as needed, so that the figure above it stays in view as far as it can.
    this.hintText.scrollIntoView({ block: 'nearest' });
  }

  showSteps() {
    $('schritte').replaceChildren(...this.core.steps(!this.stepsPane.hidden).map((line) => {
      const item = document.createElement('li');
      item.textContent = line;
      return item;
    }));
  }

  // The counts of settled tasks, kept in this browser when they change.
  showStatistics() {
    this.store.save();
    const { today, overall } = this.core.statistics();
    const words = (c) => `${c[0]} auf Anhieb, ${c[1]} mit Hilfe, ${c[2]} aufgegeben`;
    // Of them, the tasks practised at Stufe 1 and 2, once a level has counted.
    const levels = [1, 2].map((stufe) => [stufe, this.core.statistics(stufe)])
      .filter(([, counts]) => counts.overall.some((count) => count !== '0'))
      .map(([stufe, counts]) => {
        const line = document.createElement('span');
        line.className = 'stufenzahlen';
        line.textContent = `Stufe ${stufe}: heute ${words(counts.today)}; insgesamt ${words(counts.overall)}.`;
        return line;
      });
    this.storeNote.textContent = this.core.statisticsMessage();
    this.statisticsLine.replaceChildren(`Heute: ${words(today)}. Insgesamt: ${words(overall)}.`, this.resetButton,
      ...levels, ...(this.storeNote.textContent ? [this.storeNote] : []));
  }
}

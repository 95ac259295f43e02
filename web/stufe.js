// The level of the page's tasks, "Stufe 1" to "Stufe 3", as the window's
// Extras → Stufe offers it: each entry names the task types it offers (in the
// core's words, for the sides chosen), the choice is remembered in this
// browser and carried in the address beside the task's number
// (#aufgabe=…&stufe=1). The core keeps the stream's tasks that fit the level;
// a type it does not offer is skipped there, as in the window.

const STUFE_KEY = 'strahlensaetze.stufe';
// Stufe 3 is every task, and what the page draws without a choice.
export const EVERY_TASK = 3;

const $ = (id) => document.getElementById(id);

// The level that an address names (#aufgabe=X001-0P2T-VAJ&stufe=1), or null.
export function addressStufe(hash) {
  const match = /(?:^#|&)stufe=([1-3])(?=&|$)/.exec(hash);
  return match ? Number(match[1]) : null;
}

// The address's key for a level; Stufe 3 goes without, so that the address
// of every task stays as it was.
export function stufeKey(stufe) {
  return stufe === EVERY_TASK ? '' : `&stufe=${stufe}`;
}

// The level chosen on an earlier visit. Read while the core still compiles:
// the first access to local storage takes a millisecond or so.
export function rememberedStufe() {
  try {
    return addressStufe(`#stufe=${localStorage.getItem(STUFE_KEY)}`) ?? EVERY_TASK;
  } catch {
    return EVERY_TASK; // no storage here
  }
}

function remember(stufe) {
  try {
    localStorage.setItem(STUFE_KEY, String(stufe));
  } catch {
    // storage refused: the choice holds for this visit
  }
}

export class LevelChoice {
  // bothSides: the types panel's box, whose sides decide what a level offers;
  // stored: rememberedStufe(); changed(): the choice changed (the address
  // shows it).
  constructor(core, bothSides, stored, changed) {
    this.core = core;
    this.bothSides = bothSides;
    this.button = $('stufe-knopf');
    this.panel = $('stufen');
    this.boxes = this.panel.getElementsByTagName('input');
    this.names = null; // the entries are named when the panel first opens
    // The page as it comes shows Stufe 3: its first task need not wait for more.
    this.stufe = EVERY_TASK;
    if (stored !== EVERY_TASK) this.take(stored);
    this.fromAddress();
    bothSides.addEventListener('change', () => {
      if (this.names) this.name();
    });
    for (const box of this.boxes) {
      box.addEventListener('change', () => {
        if (!box.checked) return;
        this.take(Number(box.value));
        remember(this.stufe);
        changed();
      });
    }
    this.button.addEventListener('click', () => {
      const open = this.panel.hidden;
      if (open) this.name();
      this.panel.hidden = !open;
      this.button.setAttribute('aria-expanded', String(open));
    });
  }

  // A level that the address names is taken as if it were chosen.
  fromAddress() {
    // A worksheet's address names the sheet's level, not the practice's.
    if (location.hash.startsWith('#blatt=')) return;
    const stufe = addressStufe(location.hash);
    if (stufe === null || stufe === this.stufe) return;
    this.take(stufe);
    remember(stufe);
  }

  take(stufe) {
    this.stufe = stufe;
    for (const box of this.boxes) box.checked = Number(box.value) === stufe;
    this.button.textContent = `Stufe ${stufe}`;
  }

  // Each entry with the types its level offers on the chosen sides.
  name() {
    this.names ??= [...this.boxes].map((box) => {
      const name = document.createElement('span');
      box.after(' ', name);
      return name;
    });
    [...this.boxes].forEach((box, i) => {
      this.names[i].textContent = this.core.stufeText(Number(box.value), this.bothSides.checked);
    });
  }
}

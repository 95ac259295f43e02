// The page's worksheet view ("Arbeitsblatt"): the choices of strahlen-blatt as
// controls and in the address (#blatt=SEED&anzahl=N&typen=LIST&…), the sheet's
// A4 pages as the core lays them out, "Drucken" through the browser's print,
// the quiz for Moodle, and the link for the class with its QR code. The core
// reads the address, makes the exercises, lays out the pages and writes the
// quiz; this shows what it gives and measures texts in the page's fonts.
import { qrcodegen } from './qrcodegen.js';

const $ = (id) => document.getElementById(id);

// The family that the core's SVG pages and pictures name.
const FAMILY = '"Liberation Sans", "DejaVu Sans", Arial, sans-serif';
const PICTURE = { width: 480, height: 360 };

// A sheet's number from the browser's random source: 64 bits as decimal text.
export function newSheetNumber() {
  const words = new Uint32Array(2);
  crypto.getRandomValues(words);
  return ((BigInt(words[1]) << 32n) | BigInt(words[0])).toString();
}

// The core's sheet calls (web/core/sheet_api.cpp).
export class SheetCore {
  constructor(core) {
    this.core = core;
    const m = core.m;
    this.m = m;
    const probe = document.createElement('canvas').getContext('2d');
    const heights = new Map();
    const fontOf = (px, bold) => `${bold ? 'bold ' : ''}${px}px ${FAMILY}`;
    m.measureSheetText = (text, px, bold) => {
      probe.font = fontOf(px, bold);
      return Math.round(probe.measureText(text).width);
    };
    m.sheetTextHeight = (px) => {
      if (!heights.has(px)) {
        probe.font = fontOf(px, false);
        const t = probe.measureText('0123456789,ab');
        const ascent = Number.isFinite(t.fontBoundingBoxAscent) ? t.fontBoundingBoxAscent : px * 0.9;
        const descent = Number.isFinite(t.fontBoundingBoxDescent) ? t.fontBoundingBoxDescent : px * 0.25;
        heights.set(px, Math.ceil(ascent + descent));
      }
      return heights.get(px);
    };
  }

  text(pointer) {
    return this.m.UTF8ToString(pointer);
  }

  // Reads the address's keys (after "#blatt=" or "#klasse="); a missing
  // number becomes seed (decimal text). Returns the choices as read and the
  // messages about keys that were not taken.
  read(address, seed) {
    const big = BigInt(seed);
    const low = Number(big & 0xffffffffn);
    const high = Number(big >> 32n);
    this.core.withText(address, (p) => this.m._strahlen_sheet_read(p, low, high));
    const errors = this.text(this.m._strahlen_sheet_errors()).split('\n').filter((e) => e);
    const [number, count, types, both, perPage, worked, groups, stufe, exercise, points, key, ...title] =
      this.text(this.m._strahlen_sheet_choices()).split(';');
    return {
      choices: {
        seed: number,
        count: Number(count),
        types: types.split(',').map(Number),
        bothSides: both === '1',
        perPage: Number(perPage),
        workedSteps: worked === '1',
        groups: Number(groups),
        stufe: Number(stufe),
        points: points === '1',
        gradeKey: key,
        title: title.join(';'),
      },
      exercise: Number(exercise),
      errors,
    };
  }

  // The kinds of task beside the figure types: [{ type, title }].
  kinds() {
    return this.text(this.m._strahlen_sheet_kinds()).split('\n').filter((l) => l).map((line) => {
      const [type, title] = line.split('\t');
      return { type: Number(type), title };
    });
  }

  // The address of what was read, for the sheet or for the class.
  address(classLink = false) {
    return this.text(this.m._strahlen_sheet_address(classLink ? 1 : 0));
  }

  // Makes the exercises and, with pages, the sheet's pages; returns them.
  make(pages = true) {
    const n = this.m._strahlen_sheet_make(pages ? 1 : 0);
    if (n < 0) throw new Error(this.text(this.m._strahlen_sheet_error()));
    return Array.from({ length: n }, (_, i) => this.text(this.m._strahlen_sheet_page(i)));
  }

  // Group A's task numbers.
  numbers() {
    return this.text(this.m._strahlen_sheet_numbers()).split('\n').filter((n) => n);
  }

  // The quiz as strahlen-blatt --format moodle writes it, each picture's PNG
  // made from its SVG through a canvas.
  async quiz() {
    const count = this.numbers().length;
    for (let i = 0; i < count; ++i) {
      const bytes = await pngOf(this.text(this.m._strahlen_sheet_picture(i)));
      const p = this.m._malloc(Math.max(1, bytes.length));
      this.m.HEAPU8.set(bytes, p);
      this.m._strahlen_sheet_set_png(i, p, bytes.length);
      this.m._free(p);
    }
    return this.text(this.m._strahlen_sheet_quiz());
  }

  // The package for the learning platform, as strahlen-blatt --format scorm
  // writes it: group (0 for A) of the sheet read last, passing at mastery
  // per cent, carrying page (the built single file's bytes). Throws with the
  // core's message.
  scormPackage(page, group, mastery) {
    const { m } = this;
    const p = m._malloc(Math.max(1, page.length));
    m.HEAPU8.set(page, p);
    try {
      const n = this.core.withText(this.address(false), (a) =>
        m._strahlen_scorm_package(a, p, page.length, group, mastery));
      if (n < 0) throw new Error(this.text(m._strahlen_scorm_error()));
      const at = m._strahlen_scorm_bytes();
      return m.HEAPU8.slice(at, at + n);
    } finally {
      m._free(p);
    }
  }
}

// Hands bytes to the browser as a file to save.
function download(bytes, type, name) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.append(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
}

async function pngOf(svg) {
  const image = new Image(PICTURE.width, PICTURE.height);
  image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(svg)}`;
  await image.decode();
  const canvas = document.createElement('canvas');
  canvas.width = PICTURE.width;
  canvas.height = PICTURE.height;
  canvas.getContext('2d').drawImage(image, 0, 0);
  const blob = await new Promise((resolve) => {
    canvas.toBlob(resolve, 'image/png');
  });
  return new Uint8Array(await blob.arrayBuffer());
}

// The link as a QR code of version 10 or lower with error correction M, which
// a tablet's camera reads from a projected screen; null where it is too long.
export function qrCode(text) {
  const { QrCode, QrSegment } = qrcodegen;
  try {
    return QrCode.encodeSegments(QrSegment.makeSegments(text), QrCode.Ecc.MEDIUM, 1, 10, -1, false);
  } catch (error) {
    if (error instanceof RangeError) return null;
    throw error;
  }
}

// The code as an SVG element: a dark square a module, four modules of quiet
// zone around them.
function qrSvg(code) {
  const n = code.size + 8;
  let path = '';
  for (let y = 0; y < code.size; ++y)
    for (let x = 0; x < code.size; ++x) if (code.getModule(x, y)) path += `M${x + 4},${y + 4}h1v1h-1z`;
  const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
  svg.setAttribute('viewBox', `0 0 ${n} ${n}`);
  svg.setAttribute('class', 'qr');
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-label', 'QR-Code des Links für die Klasse');
  svg.innerHTML = `<rect width="${n}" height="${n}" fill="#ffffff"/><path d="${path}" fill="#000000"/>`;
  return svg;
}

// Whether a link to this page opens it only on this device.
export function onThisDeviceOnly(url) {
  return url.protocol === 'file:' || ['localhost', '127.0.0.1', '[::1]'].includes(url.hostname);
}

// The link for the class, built from the page's own address.
export function classLink(sheetCore) {
  const url = new URL(location.href);
  url.hash = `klasse=${sheetCore.address(true)}`;
  return url;
}

export class SheetView {
  // typeName: the core's names of the task types; leave: back to the tasks.
  constructor(sheetCore, typeName, leave) {
    this.sheet = sheetCore;
    this.section = $('blatt');
    this.pagesBox = $('blatt-seiten');
    this.errorLine = $('blatt-fehler');
    this.form = $('blatt-wahl');
    this.number = $('blatt-nr');
    this.count = $('blatt-anzahl');
    this.both = $('blatt-beide');
    this.perPage = $('blatt-pro-seite');
    this.worked = $('blatt-weg');
    this.groups = $('blatt-gruppen');
    this.stufe = $('blatt-stufe');
    this.title = $('blatt-titel');
    this.points = $('blatt-punkte');
    this.gradeKey = $('blatt-schluessel');
    const figureTypes = [...document.querySelectorAll('input[name="blatt-typ"]')];
    for (const box of figureTypes) box.after(` ${typeName(Number(box.value))}`);
    // The word problems and other kinds, after the figure types, by their titles.
    const fieldset = figureTypes[0].closest('fieldset');
    for (const { type, title } of sheetCore.kinds()) {
      const label = document.createElement('label');
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.name = 'blatt-typ';
      box.value = String(type);
      label.append(box, ` ${title}`);
      fieldset.append(label);
    }
    this.types = [...document.querySelectorAll('input[name="blatt-typ"]')];
    this.linkText = $('klassenlink');
    this.linkCode = $('klassenlink-code');
    this.linkNote = $('klassenlink-hinweis');
    // What the view shows, also for the browser tests.
    this.state = { pages: 0, address: '', link: '', layoutMs: 0 };
    // For the tests and the benchmark: the QR code's version for a text, and
    // the sheet laid out again.
    this.state.qrVersionOf = (text) => qrCode(text)?.version ?? 0;
    this.state.layout = () => {
      this.render();
      return this.state.layoutMs;
    };

    this.form.addEventListener('change', () => this.fromControls());
    this.form.addEventListener('submit', (event) => {
      event.preventDefault();
      this.fromControls();
    });
    $('blatt-neu').addEventListener('click', () => {
      this.number.value = newSheetNumber();
      this.fromControls();
    });
    $('blatt-drucken').addEventListener('click', () => window.print());
    $('blatt-quiz').addEventListener('click', () => this.downloadQuiz());
    $('blatt-scorm').addEventListener('click', () => this.downloadPackage());
    $('blatt-seite-datei').addEventListener('change', () => this.packageFromChosenFile());
    $('blatt-zurueck').addEventListener('click', leave);
  }

  get open() {
    return !this.section.hidden;
  }

  // Shows the sheet of an address (after "#blatt=").
  show(address) {
    const { choices, errors } = this.sheet.read(address, newSheetNumber());
    this.section.hidden = false;
    document.body.classList.add('blatt-offen');
    this.setControls(choices);
    this.render(errors);
  }

  hide() {
    this.section.hidden = true;
    document.body.classList.remove('blatt-offen');
  }

  setControls(c) {
    this.number.value = c.seed;
    this.count.value = String(c.count);
    for (const box of this.types) box.checked = c.types.includes(Number(box.value));
    this.both.checked = c.bothSides;
    this.perPage.value = String(c.perPage);
    this.worked.checked = c.workedSteps;
    this.groups.value = String(c.groups);
    this.stufe.value = String(c.stufe);
    this.title.value = c.title;
    this.points.checked = c.points;
    this.gradeKey.value = c.gradeKey;
    this.gradeKey.disabled = !c.points;
  }

  // The controls as an address, which the core reads as it reads the page's.
  fromControls() {
    const types = this.types.filter((b) => b.checked).map((b) => b.value);
    const address = `${this.number.value.trim()}&anzahl=${this.count.value.trim()}` +
      `&typen=${types.length ? types.join(',') : '1'}&seiten=${this.both.checked ? 'beide' : 'eine'}` +
      `&pro-seite=${this.perPage.value}&weg=${this.worked.checked ? 'ja' : 'nein'}` +
      `&gruppen=${this.groups.value}&stufe=${this.stufe.value}` +
      // "&" and "#" would end the key or the address.
      `&titel=${this.title.value.trim().replace(/[&#]/g, '+') || 'Arbeitsblatt'}` +
      `&punkte=${this.points.checked ? 'ja' : 'nein'}&schluessel=${this.gradeKey.value.replace(/\s/g, '')}`;
    const { choices, errors } = this.sheet.read(address, newSheetNumber());
    this.setControls(choices);
    this.render(errors);
  }

  render(errors = []) {
    const started = performance.now();
    let pages;
    let refused = '';
    try {
      pages = this.sheet.make(true);
    } catch (error) {
      refused = error.message;
      pages = [];
    }
    this.pagesBox.innerHTML = pages.join('');
    // Choices that make no sheet (a level without a chosen type) say so where
    // the pages would stand.
    if (refused) {
      const why = document.createElement('p');
      why.className = 'fehler blatt-abgelehnt';
      why.id = 'blatt-abgelehnt';
      why.textContent = `Kein Blatt: ${refused}.`;
      this.pagesBox.append(why);
    }
    this.state.refused = refused;
    this.state.layoutMs = performance.now() - started;
    this.state.pages = pages.length;
    this.errorLine.textContent = errors.length ? `Nicht übernommen: ${errors.join('; ')}` : '';
    this.errorLine.hidden = !errors.length;
    this.state.address = `blatt=${this.sheet.address(false)}`;
    history.replaceState(null, '', `#${this.state.address}`);
    this.showLink();
  }

  showLink() {
    const url = classLink(this.sheet);
    const link = url.href;
    this.state.link = link;
    this.linkText.value = link;
    const code = qrCode(link);
    this.linkCode.replaceChildren(code ? qrSvg(code) : 'Der Link ist für einen QR-Code zu lang.');
    this.state.qrVersion = code ? code.version : 0;
    this.linkNote.textContent = onThisDeviceOnly(url)
      ? 'Dieser Link funktioniert nur auf diesem Gerät, bis die Seite auf einem Webserver liegt.'
      : 'Der Link öffnet die Aufgaben des Blatts (Gruppe A) zum Üben, eine nach der anderen.';
  }

  async downloadQuiz() {
    const xml = await this.sheet.quiz();
    this.state.quiz = xml;
    download(xml, 'application/xml', 'quiz.xml');
  }

  // The package carries the page as one file, which lies beside this page on
  // its web server; a page opened from a file cannot read it and asks for it.
  async downloadPackage() {
    const note = $('blatt-paket-hinweis');
    note.textContent = '';
    let page;
    try {
      const response = await fetch('strahlensaetze.html');
      if (!response.ok) throw new Error(String(response.status));
      page = new Uint8Array(await response.arrayBuffer());
    } catch {
      $('blatt-seite-wahl').hidden = false;
      note.textContent = 'Die Seite aus einer Datei kann sich nicht selbst lesen: bitte die Datei ' +
        'strahlensaetze.html wählen, die das Paket tragen soll.';
      return;
    }
    this.makePackage(page);
  }

  async packageFromChosenFile() {
    const file = $('blatt-seite-datei').files[0];
    if (file) this.makePackage(new Uint8Array(await file.arrayBuffer()));
  }

  makePackage(page) {
    const note = $('blatt-paket-hinweis');
    note.textContent = '';
    try {
      const bytes = this.sheet.scormPackage(page, Number($('blatt-paket-gruppe').value),
        Number($('blatt-bestanden').value));
      this.state.scorm = bytes;
      download(bytes, 'application/zip', 'klasse.zip');
    } catch (error) {
      note.textContent = `Kein Paket: ${error.message}`;
    }
  }
}

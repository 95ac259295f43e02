// The page's other views beside its tasks, each made when first needed: the
// worksheet view (#blatt=), the class's practice of a sheet (#klasse=) and
// Entdecken (#entdecken), and the address that switches between them.
import { EXPLORE_ADDRESS, Explore } from './explore.js';
import { ClassRun } from './klasse.js';
import { addressText } from './page.js';
import { SheetCore, SheetView, newSheetNumber } from './sheet.js';

const $ = (id) => document.getElementById(id);

export class Views {
  constructor(page, metric) {
    this.page = page;
    this.metric = metric;
    this.sheetButton = $('blatt-knopf');
    this.sheetCore = null;
    this.sheetView = null;
    this.explore = null;
    page.sheetOpen = () => this.sheetView?.open ?? false;
    page.leaveExplore = () => {
      if (this.explore?.on) this.explore.toggle(false);
    };
    this.sheetButton.addEventListener('click', () => {
      location.hash = this.sheetView?.open ? page.address() : 'blatt=';
    });
    $('entdecken-knopf').addEventListener('click', () => this.exploring().toggle(!this.explore.on));
    window.addEventListener('hashchange', page.store.handler(() => this.addressChanged()));
  }

  sheet() {
    this.sheetCore ??= new SheetCore(this.page.core);
    return this.sheetCore;
  }

  view() {
    if (!this.sheetView) {
      const { core } = this.page;
      this.sheetView = new SheetView(this.sheet(), (t) => core.typeName(t), () => {
        location.hash = this.page.address();
      });
      this.page.state.sheet = this.sheetView.state;
    }
    return this.sheetView;
  }

  classRun() {
    this.page.classRun ??= new ClassRun(this.page.core, this.sheet());
    return this.page.classRun;
  }

  exploring() {
    const { page } = this;
    this.explore ??= new Explore(page.core, this.metric, {
      practised: page.store.handler(() => page.taken()),
      toggled: (on) => {
        document.querySelector('main').hidden = on;
        if (!on) history.replaceState(null, '', page.address());
      },
    });
    return this.explore;
  }

  // A sheet's or a class's address; false for any other.
  fromAddress(firstOnly = false) {
    const sheet = /^#blatt=(.*)$/.exec(location.hash);
    const klasse = /^#klasse=(.*)$/.exec(location.hash);
    if (sheet || klasse) this.page.leaveExplore();
    if (sheet) {
      this.view().show(addressText(sheet[1]));
      this.sheetButton.setAttribute('aria-expanded', 'true');
      return true;
    }
    this.sheetView?.hide();
    this.sheetButton.setAttribute('aria-expanded', 'false');
    return klasse ? this.startClass(addressText(klasse[1]), firstOnly) : false;
  }

  startClass(address, firstOnly) {
    const { page } = this;
    const run = this.classRun();
    try {
      run.start(address, newSheetNumber());
    } catch (error) {
      run.stop();
      page.solutionLine.textContent = error.message;
      return false;
    }
    page.startButton.textContent = 'weiter';
    page.taken(firstOnly);
    return true;
  }

  addressChanged() {
    const run = this.page.classRun;
    if (location.hash === EXPLORE_ADDRESS) {
      if (!this.exploring().on) this.explore.toggle(true);
      return;
    }
    if (location.hash.startsWith('#klasse=') && run?.active && location.hash === run.hash()) return;
    if (this.fromAddress()) return;
    if (run?.active) run.stop();
    this.page.addressChanged();
  }
}

// The page's other views beside its tasks, each made when first needed: the
// worksheet view (#blatt=), the class's practice of a sheet (#klasse=) and
// Entdecken (#entdecken), and the address that switches between them. Their
// scripts and the core module with their calls load on first use (later.js),
// with a line that says so meanwhile.
import { fullCore, loadMore } from './later.js';
import { addressText } from './page.js';

const $ = (id) => document.getElementById(id);

export const EXPLORE_ADDRESS = '#entdecken';

export class Views {
  constructor(page, metric) {
    this.page = page;
    this.metric = metric;
    this.sheetButton = $('blatt-knopf');
    this.loadingLine = $('laedt');
    this.loaded = null; // { more, full } once loaded
    this.loading = null;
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
    $('entdecken-knopf').addEventListener('click', () => this.run(async () => {
      const explore = await this.exploring();
      explore.toggle(!explore.on);
    }));
    window.addEventListener('hashchange', page.store.handler(() => this.run(() => this.addressChanged())));
  }

  // The views' scripts and their core, loaded once; "lädt …" meanwhile.
  async more() {
    if (this.loaded) return this.loaded;
    this.loadingLine.textContent = 'lädt …';
    this.loadingLine.hidden = false;
    this.loading ??= Promise.all([loadMore(), fullCore(this.page.core, this.metric)])
      .then(([more, full]) => {
        this.loaded = { more, full };
        return this.loaded;
      })
      .finally(() => {
        this.loading = null;
      });
    try {
      return await this.loading;
    } finally {
      this.loadingLine.hidden = true;
    }
  }

  // A view's command; where its part of the page cannot be loaded (no
  // network before it was ever opened), the line says so.
  run(fn) {
    return fn().catch((error) => {
      this.loadingLine.hidden = false;
      this.loadingLine.textContent = 'Dieser Teil der Seite konnte nicht geladen werden. Ohne Netz ' +
        `öffnet er sich erst, nachdem die Seite einmal mit Netz geöffnet wurde (${error.message || error}).`;
    });
  }

  async sheet() {
    const { more, full } = await this.more();
    this.sheetCore ??= new more.SheetCore(full);
    return this.sheetCore;
  }

  async view() {
    if (!this.sheetView) {
      const { more } = await this.more();
      const sheet = await this.sheet();
      const { core } = this.page;
      this.sheetView ??= new more.SheetView(sheet, (t) => core.typeName(t), () => {
        location.hash = this.page.address();
      });
      this.page.state.sheet = this.sheetView.state;
    }
    return this.sheetView;
  }

  // The class's practice: the sheet's numbers from the full core, the tasks
  // practised and counted by the page's.
  async classRun() {
    if (!this.page.classRun) {
      const { more } = await this.more();
      const sheet = await this.sheet();
      this.page.classRun ??= new more.ClassRun(this.page.core, sheet);
    }
    return this.page.classRun;
  }

  async exploring() {
    const { page } = this;
    if (this.explore) return this.explore;
    const { more, full } = await this.more();
    this.explore ??= new more.Explore(full, this.metric, {
      // The task that Entdecken opens with, and the one it hands back.
      fromTask: () => full.takeTaskOf(page.core),
      practised: page.store.handler(() => {
        page.core.takeTaskOf(full);
        page.taken();
      }),
      toggled: (on) => {
        document.querySelector('main').hidden = on;
        if (!on) history.replaceState(null, '', page.address());
      },
    });
    return this.explore;
  }

  // A sheet's or a class's address; false for any other.
  async fromAddress(firstOnly = false) {
    const sheet = /^#blatt=(.*)$/.exec(location.hash);
    const klasse = /^#klasse=(.*)$/.exec(location.hash);
    if (sheet || klasse) this.page.leaveExplore();
    if (sheet) {
      (await this.view()).show(addressText(sheet[1]));
      this.sheetButton.setAttribute('aria-expanded', 'true');
      return true;
    }
    this.sheetView?.hide();
    this.sheetButton.setAttribute('aria-expanded', 'false');
    return klasse ? this.startClass(addressText(klasse[1]), firstOnly) : false;
  }

  async startClass(address, firstOnly) {
    const { page } = this;
    const run = await this.classRun();
    const { more } = await this.more();
    try {
      run.start(address, more.newSheetNumber());
    } catch (error) {
      run.stop();
      page.solutionLine.textContent = error.message;
      return false;
    }
    page.startButton.textContent = 'weiter';
    page.taken(firstOnly);
    return true;
  }

  async addressChanged() {
    const run = this.page.classRun;
    if (location.hash === EXPLORE_ADDRESS) {
      const explore = await this.exploring();
      if (!explore.on) explore.toggle(true);
      return;
    }
    if (location.hash.startsWith('#klasse=') && run?.active && location.hash === run.hash()) return;
    if (await this.fromAddress()) return;
    if (run?.active) run.stop();
    this.page.addressChanged();
  }
}

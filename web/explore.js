// The page's "Entdecken" (address #entdecken): the figure to drag, drawn by the
// core through the page's SVG surface, a focusable handle over each of the
// core's handles (Tab selects one, the arrows move it, a finger or the mouse
// drags it: pointer events), the ratio panel, "Parallelität lösen", "Neue
// Figur" and "Diese Figur üben". Every move goes to the core; this module only
// shows what it says.
import { SvgSurface } from './surface.js';
import { EXPLORE_ADDRESS } from './views.js';

const KEYS = { ArrowLeft: 0, ArrowRight: 1, ArrowUp: 2, ArrowDown: 3 };

// The core's explore calls, in the page's terms.
class ExploreCore {
  constructor(core) {
    this.core = core;
    this.m = core.m;
  }

  start(fromTask) {
    return this.m._strahlen_explore_start(fromTask ? 1 : 0);
  }

  present(width, height, ratio, selected) {
    return this.core.ops(this.core.check(this.m._strahlen_explore_present(width, height, ratio, selected, 0)));
  }

  key(handle, key, shift) {
    return this.m._strahlen_explore_key(handle, key, shift ? 1 : 0) === 1;
  }

  drag(handle, x, y) {
    return this.m._strahlen_explore_drag(handle, x, y) === 1;
  }

  setLoose(on) {
    this.m._strahlen_explore_set_loose(on ? 1 : 0);
  }

  // [{ x, y, name }] in CSS pixels of the area.
  handles() {
    return this.core.lines(this.m._strahlen_explore_handles()).map((line) => {
      const [x, y, name] = line.split('\t');
      return { x: Number(x), y: Number(y), name };
    });
  }

  // [{ kind: '=' | '≠' | '!', text }]
  ratios() {
    return this.core.lines(this.m._strahlen_explore_ratios()).map((line) => {
      const [kind, text] = line.split('\t');
      return { kind, text };
    });
  }

  parallel() {
    return this.m._strahlen_explore_parallel() === 1;
  }

  practise() {
    return this.m._strahlen_explore_practise();
  }
}

export class Explore {
  // hooks: fromTask() before the current task's figure is taken (the page's
  // task handed to this core); practised() after "Diese Figur üben" made the
  // figure's task the current one; toggled(on) when the mode is switched.
  constructor(core, metric, hooks) {
    this.core = new ExploreCore(core);
    this.metric = metric;
    this.hooks = hooks;
    this.button = document.getElementById('entdecken-knopf');
    this.section = document.getElementById('entdecken');
    this.selected = -1;
    this.on = false;
    this.built = false;

    // The button and the address (#entdecken) reach it through the page's views.
  }

  // The figure's area and the panel beside it, made when first shown: until
  // then the page holds no controls that it does not show.
  build() {
    this.built = true;
    this.section.innerHTML = `
      <div class="entdecken-flaeche" id="entdecken-flaeche">
        <svg id="entdecken-figur" xmlns="http://www.w3.org/2000/svg" role="img" aria-label="Figur zum Entdecken"></svg>
        <div class="griffe" id="griffe"></div>
      </div>
      <div class="entdecken-seite">
        <div class="verhaeltnisse" id="verhaeltnisse" aria-live="polite" aria-label="Verhältnisse"></div>
        <label class="loesen"><input type="checkbox" id="loesen"> Parallelität lösen</label>
        <button type="button" id="neue-figur">Neue Figur</button>
        <button type="button" id="ueben-knopf" class="haupt">Diese Figur üben</button>
      </div>`;
    const $ = (id) => document.getElementById(id);
    this.area = $('entdecken-flaeche');
    this.grips = $('griffe');
    this.panel = $('verhaeltnisse');
    this.loose = $('loesen');
    this.practiseButton = $('ueben-knopf');
    this.surface = new SvgSurface($('entdecken-figur'), this.metric);
    this.loose.addEventListener('change', () => {
      this.core.setLoose(this.loose.checked);
      this.buildGrips();
      this.draw();
    });
    $('neue-figur').addEventListener('click', () => this.begin(false));
    this.practiseButton.addEventListener('click', () => {
      if (this.core.practise() < 0) return;
      this.toggle(false);
      this.hooks.practised();
    });
    new ResizeObserver(() => {
      this.size = null;
      if (this.on) this.draw();
    }).observe(this.area);
  }

  toggle(on) {
    this.on = on;
    this.button.setAttribute('aria-pressed', String(on));
    if (on && !this.built) this.build();
    this.section.hidden = !on;
    this.size = null;
    this.hooks.toggled(on);
    if (on) {
      history.replaceState(null, '', EXPLORE_ADDRESS);
      this.begin(true);
      this.grips.firstChild?.focus();
    }
  }

  // The current task's figure, or a new one.
  begin(fromTask) {
    if (fromTask) this.hooks.fromTask();
    this.core.start(fromTask);
    this.loose.checked = false;
    this.buildGrips();
    this.draw();
  }

  // One button a handle, named as the core names it, in the core's order.
  buildGrips() {
    this.selected = -1;
    this.grips.replaceChildren();
    this.core.handles().forEach((handle, index) => {
      const grip = document.createElement('button');
      grip.type = 'button';
      grip.className = 'griff';
      grip.setAttribute('aria-label', handle.name);
      grip.title = handle.name;
      grip.addEventListener('focus', () => this.select(index));
      grip.addEventListener('blur', () => {
        if (this.selected === index) this.select(-1);
      });
      grip.addEventListener('keydown', (event) => {
        const key = KEYS[event.key];
        if (key === undefined) return;
        event.preventDefault();
        if (this.core.key(index, key, event.shiftKey)) this.draw();
      });
      grip.addEventListener('pointerdown', (event) => {
        event.preventDefault();
        grip.setPointerCapture(event.pointerId);
        grip.focus();
        const box = grip.getBoundingClientRect();
        this.grab = [event.clientX - (box.left + box.width / 2), event.clientY - (box.top + box.height / 2)];
      });
      grip.addEventListener('pointermove', (event) => {
        if (!grip.hasPointerCapture(event.pointerId)) return;
        const box = this.area.getBoundingClientRect();
        const x = event.clientX - box.left - this.grab[0];
        const y = event.clientY - box.top - this.grab[1];
        if (this.core.drag(index, x, y)) this.draw();
      });
      this.grips.append(grip);
    });
  }

  select(index) {
    this.selected = index;
    this.draw();
  }

  // The figure, the handles' places and the panel, as the core has them now.
  draw() {
    // The area's size as last measured: a drag step reads no layout, which
    // would make the browser lay out the last step's figure first.
    this.size ??= [Math.floor(this.area.clientWidth), Math.floor(this.area.clientHeight), window.devicePixelRatio || 1];
    const [width, height, ratio] = this.size;
    this.surface.resize(width, height, ratio);
    this.surface.draw(this.core.present(width * ratio, height * ratio, ratio, this.selected));
    const grips = this.grips.children;
    this.core.handles().forEach((handle, index) => {
      const grip = grips[index];
      if (!grip) return;
      grip.style.left = `${handle.x}px`;
      grip.style.top = `${handle.y}px`;
    });
    const ratios = this.core.ratios();
    const said = ratios.map(({ kind, text }) => kind + text).join('\n');
    this.practiseButton.disabled = !this.core.parallel();
    // A move that leaves the ratios as they were leaves the panel alone.
    if (said === this.said) return;
    this.said = said;
    const rows = ratios.map(({ kind, text }) => {
      const row = document.createElement(kind === '!' ? 'p' : 'li');
      if (kind === '!') {
        row.className = 'urteil-verhaeltnis';
        row.textContent = text;
      } else {
        row.className = kind === '=' ? 'gleich' : 'verschieden';
        row.textContent = `${text} ${kind === '=' ? '✓' : '✗'}`;
      }
      return row;
    });
    const list = document.createElement('ul');
    list.append(...rows.filter((r) => r.tagName === 'LI'));
    this.panel.replaceChildren(list, ...rows.filter((r) => r.tagName === 'P'));
  }
}

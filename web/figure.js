// The drawing area: the figure as SVG, fitted and centred by the core for the
// area's size as it is laid out when the figure is drawn. The area's size
// comes from the page's frame alone (the style sheet), never from what the
// practice beside or below it holds, so a figure once drawn stays as it is.
import { SvgSurface } from './surface.js';

export class FigureArea {
  // present(width, height, ratio): the core's drawing for that many device
  // pixels, { ops, solution }.
  constructor(area, svg, metric, present) {
    this.area = area;
    this.surface = new SvgSurface(svg, metric);
    this.present = present;
    this.solution = '';
    this.drawn = 0; // figures drawn, for the tests that wait for one
    this.hasTask = false;
    this.measured = null;
    // A new size or zoom fits the same task again, before the frame is
    // painted: a resize observer runs after layout and before paint, where
    // reading the size costs nothing. The size it read is the area's until
    // the next one: nothing inside the area changes it.
    new ResizeObserver(() => {
      this.measured = this.read();
      this.refit();
    }).observe(area);
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener('change', () => {
      this.measured = null;
      this.refit();
    });
  }

  read() {
    return [Math.floor(this.area.clientWidth), Math.floor(this.area.clientHeight), window.devicePixelRatio || 1];
  }

  // The area's size now, in CSS pixels, and the device pixel ratio: as the
  // resize observer last saw it, so that a Start lays nothing out first.
  size() {
    this.measured ??= this.read();
    return this.measured;
  }

  // The current task at the area's current size.
  draw() {
    const [cssWidth, cssHeight, ratio] = this.size();
    this.surface.resize(cssWidth, cssHeight, ratio);
    const { ops, solution } = this.present(cssWidth * ratio, cssHeight * ratio, ratio);
    this.surface.draw(ops);
    this.solution = solution;
    this.hasTask = true;
    ++this.drawn;
  }

  // Whether the figure on screen was drawn for the area as it is now.
  fits() {
    const [w, h, ratio] = this.size();
    const { surface } = this;
    return w === surface.cssWidth && h === surface.cssHeight && ratio === surface.ratio;
  }

  refit() {
    if (this.hasTask && !this.fits()) this.draw();
  }

  // Resolves once the figure has been painted at the size the layout settled
  // on: two frames, so that what the first one laid out has been painted.
  settled() {
    // A tab in the background gets no frames; its layout is as settled as it gets.
    if (document.visibilityState === 'hidden') return Promise.resolve(this.refit());
    const frame = () => new Promise((resolve) => {
      requestAnimationFrame(resolve);
    });
    return frame().then(frame).then(() => this.refit());
  }
}

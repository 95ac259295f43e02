// The page's drawing surface: it replays the calls that the core recorded,
// with the same pixel rules as the desktop's surfaces (a black pen,
// rectangles filling x1..x2-1 by y1..y2-1 with a black frame and a white inside,
// texts on an opaque white box of their measured size, top-left at (x, y)).
//
// The calls come in the drawing area's device pixels, each coordinate and pen
// whole, so that every line stays sharp at any device pixel ratio and any
// zoom; the core measured the texts in CSS pixels with the metric here.

export const LABEL_FONT_PX = 15;
const FONT_FAMILY = '"Liberation Sans", Arial, Helvetica, sans-serif';

// Text boxes in CSS pixels, measured in the font the labels are drawn in.
export class CanvasTextMetric {
  constructor(fontPx = LABEL_FONT_PX) {
    this.fontPx = fontPx;
    const probe = document.createElement('canvas').getContext('2d');
    probe.font = `${fontPx}px ${FONT_FAMILY}`;
    this.probe = probe;
    const m = probe.measureText('0123456789,ab');
    // The font's own ascent and descent where the browser reports them.
    this.ascent = Number.isFinite(m.fontBoundingBoxAscent) ? m.fontBoundingBoxAscent : fontPx * 0.9;
    const descent = Number.isFinite(m.fontBoundingBoxDescent) ? m.fontBoundingBoxDescent : fontPx * 0.25;
    this.boxHeight = Math.ceil(this.ascent + descent);
  }

  width(text) {
    return Math.ceil(this.probe.measureText(text).width);
  }

  height() {
    return this.boxHeight;
  }
}

function cssColour(argb) {
  if ((argb >>> 0) === 0xff000000) return BLACK;
  const a = ((argb >>> 24) & 0xff) / 255;
  return `rgba(${(argb >>> 16) & 0xff}, ${(argb >>> 8) & 0xff}, ${argb & 0xff}, ${a})`;
}

export const BLACK = '#000000';
const WHITE = '#ffffff';

function escaped(text) {
  return text.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
}

// The figure as SVG in the page: one element a call (a text gets its white box
// and then itself). Its user units are device pixels, so that a line of whole
// device pixels covers whole pixels of the screen; the browser rasterizes it
// off the main thread, which keeps a large figure's first drawing short.
export class SvgSurface {
  constructor(svg, metric) {
    this.svg = svg;
    this.metric = metric;
    this.ratio = 1;
    this.cssWidth = 0;
    this.cssHeight = 0;
    this.width = 1;
    this.height = 1;
  }

  // Sizes the figure to cssWidth x cssHeight CSS pixels at the device pixel ratio.
  resize(cssWidth, cssHeight, ratio) {
    if (cssWidth === this.cssWidth && cssHeight === this.cssHeight && ratio === this.ratio) return;
    this.ratio = ratio;
    this.cssWidth = cssWidth;
    this.cssHeight = cssHeight;
    this.width = Math.max(1, Math.round(cssWidth * ratio));
    this.height = Math.max(1, Math.round(cssHeight * ratio));
    this.svg.setAttribute('viewBox', `0 0 ${this.width} ${this.height}`);
    this.svg.style.width = `${cssWidth}px`;
    this.svg.style.height = `${cssHeight}px`;
  }

  // Draws the calls in place of what was drawn.
  draw(ops) {
    const parts = [];
    for (const op of ops) {
      // The pen: black and one device pixel unless the call says otherwise;
      // lines lie on pixel centres.
      const width = op.lineWidth || 1;
      const pen = `stroke="${op.colour === undefined ? BLACK : cssColour(op.colour)}" stroke-width="${width}"`;
      const centre = width / 2;
      if (op.op === 'polyline') {
        const points = op.points.map(([x, y]) => `${x + centre},${y + centre}`);
        parts.push(`<polyline points="${points.join(' ')}" ${pen}/>`);
      } else if (op.op === 'rect') {
        // x1..x2-1 by y1..y2-1: the frame inside, the rest white.
        const { x1, y1, x2, y2 } = op;
        parts.push(`<rect x="${x1 + centre}" y="${y1 + centre}" width="${Math.max(0, x2 - x1 - width)}" ` +
                   `height="${Math.max(0, y2 - y1 - width)}" fill="${WHITE}" ${pen}/>`);
      } else {
        const { x, y } = op;
        parts.push(`<rect x="${x}" y="${y}" width="${op.w}" height="${op.h}" fill="${WHITE}"/>`,
                   `<text x="${x}" y="${y + Math.round(this.metric.ascent * this.ratio)}" fill="${BLACK}">${escaped(op.text)}</text>`);
      }
    }
    // Its id is what the page's first frame waits for (rel=expect in the head).
    this.svg.innerHTML = `<g id="zeichnung" fill="none" stroke-linecap="square" stroke-linejoin="miter" ` +
      `font-size="${this.metric.fontPx * this.ratio}" font-family='${FONT_FAMILY}'>${parts.join('')}</g>`;
  }
}

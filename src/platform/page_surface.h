#pragma once

#include "drawing_surface.h"

#include <cstdint>
#include <string>

namespace strahlen {

// A box on a page: x, y its top-left corner, w by h units.
struct PageRect {
    int x = 0, y = 0, w = 0, h = 0;
    int right() const { return x + w - 1; } // the last column inside, as a QRect's right()
    int bottom() const { return y + h - 1; }
    PageRect adjusted(int dx1, int dy1, int dx2, int dy2) const {
        return {x + dx1, y + dy1, w - dx1 + dx2, h - dy1 + dy2};
    }
    friend bool operator==(const PageRect&, const PageRect&) = default;
};

// A font of a page's own texts: the program's family at a size in units.
struct PageFont {
    int pixelSize = 12;
    bool bold = false;
    friend bool operator==(const PageFont&, const PageFont&) = default;
};

enum class PageAlign : std::uint8_t { Left, Right };

// What a printed sheet draws its pages on. One unit is a pixel of the window,
// 1/96 inch, so that an A4 page is pageWidth() by pageHeight() units whatever
// the output. Texts and lines take the pen's colour; the figures go onto a
// drawing surface of their own (figure()), cut off at the box they are given.
class PageSurface {
public:
    virtual ~PageSurface() = default;

    virtual int pageWidth() const = 0;
    virtual int pageHeight() const = 0;
    // Starts the next page; the first call starts the first.
    virtual void newPage() = 0;

    virtual void setFont(const PageFont& font) = 0;
    // A pen one unit wide, solid or dotted.
    virtual void setPen(std::uint32_t colour, bool dotted = false) = 0;

    virtual void line(int x1, int y1, int x2, int y2) = 0;
    // The outline of box, nothing filled.
    virtual void frame(const PageRect& box) = 0;
    // A text whose baseline starts at (x, baseline).
    virtual void text(int x, int baseline, const std::string& text) = 0;
    // A text in box, at its left or right edge, centred between its top and
    // bottom or at its top; "\n" starts a new line.
    virtual void textIn(const PageRect& box, PageAlign align, bool top,
                        const std::string& text) = 0;
    // How far text advances in the current font, and the distance of two lines.
    virtual int advance(const std::string& text) = 0;
    virtual int lineSpacing() = 0;

    // The surface a figure is drawn on from now until endFigure(); nothing of
    // it shows outside clip.
    virtual DrawingSurface& beginFigure(const PageRect& clip) = 0;
    virtual void endFigure() = 0;
};

// The page's text widths in a font, for surfaces that do not render their
// texts themselves (the page in the browser measures them in its own font).
class PageTextMetric {
public:
    virtual ~PageTextMetric() = default;
    virtual int advance(const std::string& text, const PageFont& font) const = 0;
};

} // namespace strahlen

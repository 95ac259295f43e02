#pragma once

#include "point.h"

#include <cstdint>
#include <span>
#include <string>

namespace strahlen {

// The pen of lines and frames: a colour as 0xAARRGGBB and a width in pixels at
// a scale of 100 %. The default is the figure's own: black, one pixel.
struct Pen {
    std::uint32_t colour = 0xff000000;
    int width = 1;

    friend bool operator==(const Pen&, const Pen&) = default;
};

// What a figure needs of the window it is drawn on. Coordinates are pixels, x to
// the right and y downwards. Every implementation keeps these rules:
// - the pen is solid, as wide as lineWidth() and of the pen's colour: with the
//   default pen at 100 %, one pixel and black;
// - polyline draws straight lines from the first point through each following
//   one, and leaves the pixel of the final point itself unset;
// - rectangle fills x1 .. x2-1 by y1 .. y2-1: a frame of lineWidth() pixels in
//   the pen's colour, inside that box, around a white interior;
// - textOut draws the text with the top-left corner of its box at (x, y), on an
//   opaque white box of exactly the measured width and height;
// - textWidth and textHeight give that box in pixels, 0 where the text cannot
//   be measured; texts grow with the scale.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    void setPen(const Pen& pen) { pen_ = pen; }
    const Pen& pen() const { return pen_; }
    // The drawing's scale in percent, for a projector: text, line width and
    // the figure's markers grow with it. At 100 nothing differs from a surface
    // that knows no scale.
    void setScale(int percent);
    int scale() const { return scale_; }
    // A length of n pixels at 100 %, at this scale: halves to even, never
    // below 1 for a positive n.
    int scaled(int n) const;
    int lineWidth() const { return scaled(pen_.width); }

    virtual void polyline(std::span<const TPoint> points) = 0;
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void textOut(int x, int y, const std::string& text) = 0;
    virtual int textWidth(const std::string& text) = 0;
    virtual int textHeight(const std::string& text) = 0;

protected:
    // Surfaces that render text resize their font here.
    virtual void scaleChanged() {}

private:
    Pen pen_;
    int scale_ = 100;
};

// A length of n pixels at 100 %, at a scale of percent: halves to even, never
// below 1 for a positive n. The figure's surfaces and the window's controls
// scale alike.
int scaledLength(int n, int percent);

// Sets a pen and a scale for the life of a scope and restores the old ones.
class PenScope {
public:
    PenScope(DrawingSurface& surface, const Pen& pen, int scale)
        : surface_(surface), pen_(surface.pen()), scale_(surface.scale()) {
        surface.setPen(pen);
        surface.setScale(scale);
    }
    ~PenScope() {
        surface_.setPen(pen_);
        surface_.setScale(scale_);
    }
    PenScope(const PenScope&) = delete;
    PenScope& operator=(const PenScope&) = delete;

private:
    DrawingSurface& surface_;
    Pen pen_;
    int scale_;
};

// Measures texts in pixels for surfaces that do not render them themselves.
class TextMetric {
public:
    virtual ~TextMetric() = default;
    virtual int width(const std::string& text) const = 0;
    virtual int height(const std::string& text) const = 0;
};

// A metric for use without any font: every character is 6 pixels wide and every
// text 13 pixels high, about the size of the program's 11-pixel font.
class FixedTextMetric final : public TextMetric {
public:
    int width(const std::string& text) const override;
    int height(const std::string& text) const override;
};

} // namespace strahlen

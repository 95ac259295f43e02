#pragma once

#include "point.h"

#include <span>
#include <string>

namespace strahlen {

// What a figure needs of the window it is drawn on. Coordinates are pixels, x to
// the right and y downwards. Every implementation keeps these rules:
// - the pen is solid, one pixel wide and black;
// - polyline draws straight lines from the first point through each following
//   one, and leaves the pixel of the final point itself unset;
// - rectangle fills x1 .. x2-1 by y1 .. y2-1: a one-pixel black frame around a
//   white interior;
// - textOut draws the text with the top-left corner of its box at (x, y), on an
//   opaque white box of exactly the measured width and height;
// - textWidth and textHeight give that box in pixels, 0 where the text cannot
//   be measured.
class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    virtual void polyline(std::span<const TPoint> points) = 0;
    virtual void rectangle(int x1, int y1, int x2, int y2) = 0;
    virtual void textOut(int x, int y, const std::string& text) = 0;
    virtual int textWidth(const std::string& text) = 0;
    virtual int textHeight(const std::string& text) = 0;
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

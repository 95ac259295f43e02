#pragma once

// The plane that figures are drawn in, as every front end places things on
// it: vectors, boxes of pixels, a segment against a box, and the shift that
// centres one box in another.

#include "platform/point.h"

#include <optional>

namespace strahlen {

// A place or a direction in continuous pixel coordinates. Placement works in
// double, which is the same on every machine, so that the page (WebAssembly)
// places texts and arrows as the desktop does.
struct Vec {
    double x = 0, y = 0;
};
inline Vec operator+(Vec a, Vec b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec operator-(Vec a, Vec b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec operator*(Vec a, double s) {
    return {a.x * s, a.y * s};
}
double dot(Vec a, Vec b);
double norm(Vec a);
// a at length 1; fallback for a vector of (next to) no length.
Vec unit(Vec a, Vec fallback = {1, 0});
// a turned by angle (radians; clockwise on the screen, where y points down).
Vec rotated(Vec a, double angle);
// The unit vector from one point to another.
Vec direction(TPoint from, TPoint to);
// Pixel (x, y) covers x..x+1 by y..y+1: a point of the figure stands at the
// centre of its pixel.
Vec centreOf(TPoint p);
// The pixel whose centre lies nearest to v (halves to even).
TPoint pixelOf(Vec v);

// The pixels x .. x+w-1 by y .. y+h-1: a text's box, a drawing area, the
// points of a figure.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Whether two boxes share a pixel, or lie closer together than gap pixels.
bool overlaps(const PixelRect& a, const PixelRect& b, int gap = 0);
Vec centreOf(const PixelRect& b);
// The w by h box whose centre lies nearest to centre (halves to even).
PixelRect boxAround(Vec centre, int w, int h);
// How far a w by h box reaches from its centre in the direction u.
double reach(Vec u, int w, int h);

// The shift in whole pixels that puts the middle of bounds on the middle of
// area, the half of an odd leftover rounded toward zero (as integer division
// rounds): every point moves alike, so a figure keeps its shape exactly.
TPoint centringOffset(const PixelRect& bounds, const PixelRect& area);

// Where a segment runs through an axis-parallel box: the parameters t0..t1
// along a -> b of the part inside [x0, x1] by [y0, y1] (Liang-Barsky). The part
// is empty where t0 > t1. The placements of texts keep them off the figure's
// lines with it; each decides whether touching counts.
struct ClipSpan {
    double t0 = 0, t1 = 1;
};
// std::nullopt for a segment beside the box, parallel to one of its sides.
std::optional<ClipSpan> clipToBox(Vec a, Vec b, double x0, double y0, double x1, double y1);
// Whether the segment meets the closed box, a touch included.
bool meetsBox(Vec a, Vec b, double x0, double y0, double x1, double y1);

} // namespace strahlen

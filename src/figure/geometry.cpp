#include "geometry.h"

#include "reals.h"

#include <algorithm>
#include <cmath>

namespace strahlen {

double dot(Vec a, Vec b) {
    return a.x * b.x + a.y * b.y;
}

double norm(Vec a) {
    return std::sqrt(dot(a, a));
}

Vec unit(Vec a, Vec fallback) {
    const double n = norm(a);
    return n > 1e-9 ? a * (1 / n) : fallback;
}

Vec rotated(Vec a, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {c * a.x - s * a.y, s * a.x + c * a.y};
}

Vec direction(TPoint from, TPoint to) {
    return unit({static_cast<double>(to.x) - from.x, static_cast<double>(to.y) - from.y});
}

Vec centreOf(TPoint p) {
    return {p.x + 0.5, p.y + 0.5};
}

TPoint pixelOf(Vec v) {
    return {roundHalfEven(v.x - 0.5L), roundHalfEven(v.y - 0.5L)};
}

bool overlaps(const PixelRect& a, const PixelRect& b, int gap) {
    return a.x < b.x + b.w + gap && b.x < a.x + a.w + gap && a.y < b.y + b.h + gap &&
           b.y < a.y + a.h + gap;
}

Vec centreOf(const PixelRect& b) {
    return {b.x + b.w / 2.0, b.y + b.h / 2.0};
}

PixelRect boxAround(Vec centre, int w, int h) {
    return {roundHalfEven(centre.x - w / 2.0L), roundHalfEven(centre.y - h / 2.0L), w, h};
}

double reach(Vec u, int w, int h) {
    return std::fabs(u.x) * w / 2 + std::fabs(u.y) * h / 2;
}

TPoint centringOffset(const PixelRect& bounds, const PixelRect& area) {
    return {area.x + (area.w - bounds.w) / 2 - bounds.x,
            area.y + (area.h - bounds.h) / 2 - bounds.y};
}

std::optional<ClipSpan> clipToBox(Vec a, Vec b, double x0, double y0, double x1, double y1) {
    ClipSpan s;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            s.t0 = std::max(s.t0, t);
        else
            s.t1 = std::min(s.t1, t);
    }
    return s;
}

bool meetsBox(Vec a, Vec b, double x0, double y0, double x1, double y1) {
    const auto s = clipToBox(a, b, x0, y0, x1, y1);
    return s && s->t0 <= s->t1;
}

} // namespace strahlen

#include "line_figure.h"

#include <cmath>
#include <numbers>

namespace strahlen {

namespace {

constexpr double degree = std::numbers::pi / 180;

Vec pointAt(const LineFigure& f, int k, double d) {
    return f.centre + f.direction(k) * d;
}

double cross(Vec a, Vec b) {
    return a.x * b.y - a.y * b.x;
}

Vec lineDirection(const LineFigure& f, int j) {
    const auto& l = f.lines[static_cast<std::size_t>(j)];
    return pointAt(f, 1, l.cut1) - pointAt(f, 0, l.cut0);
}

} // namespace

Vec LineFigure::direction(int k) const {
    const double a = rays[static_cast<std::size_t>(k)].angle * degree;
    return {std::cos(a), std::sin(a)};
}

Vec LineFigure::rayEnd(int k) const {
    return pointAt(*this, k, rays[static_cast<std::size_t>(k)].length);
}

std::optional<double> LineFigure::cut(int j, int k) const {
    const auto& l = lines[static_cast<std::size_t>(j)];
    if (k == 0)
        return l.cut0;
    if (k == 1)
        return l.cut1;
    // centre + t·u = p + s·v, solved for t by the cross product with v
    const Vec p = pointAt(*this, 0, l.cut0), v = lineDirection(*this, j), u = direction(k);
    const double den = cross(u, v);
    if (std::fabs(den) <= 1e-12 * norm(v))
        return std::nullopt;
    return cross(p - centre, v) / den;
}

std::optional<Vec> LineFigure::point(int j, int k) const {
    const auto d = cut(j, k);
    if (!d)
        return std::nullopt;
    return pointAt(*this, k, *d);
}

std::optional<double> LineFigure::piece(int j, int k, int m) const {
    const auto a = point(j, k), b = point(j, m);
    if (!a || !b)
        return std::nullopt;
    return norm(*b - *a);
}

bool LineFigure::parallel(int i, int j) const {
    const Vec a = lineDirection(*this, i), b = lineDirection(*this, j);
    return std::fabs(cross(a, b)) <= 1e-9 * norm(a) * norm(b);
}

double LineFigure::turn(int i, int j) const {
    const Vec a = lineDirection(*this, i), b = lineDirection(*this, j);
    double t = std::atan2(cross(a, b), dot(a, b)) / degree;
    if (t > 90)
        t -= 180;
    if (t <= -90)
        t += 180;
    return t;
}

LineFigure::Line parallelThrough(const LineFigure& f, int like, double d0) {
    // Both lines cut the two rays in the same ratio (the converse of the
    // first theorem), so the new cut on ray 1 scales with the cut on ray 0.
    const auto& l = f.lines[static_cast<std::size_t>(like)];
    return {d0, l.cut1 * (d0 / l.cut0)};
}

} // namespace strahlen

#include "exercise/draw/occupied_space.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace strahlen {

namespace {

// Whether the line l carries the segment from a to b (both lie on it).
bool carries(const Line& l, Vec a, Vec b) {
    const Vec d = l.b - l.a;
    const double n = norm(d);
    if (n < 1e-9)
        return false;
    const auto off = [&](Vec p) {
        return std::fabs(d.x * (p.y - l.a.y) - d.y * (p.x - l.a.x)) / n;
    };
    return off(a) < 1.5 && off(b) < 1.5;
}

bool intersect(const Line& a, const Line& b) {
    const auto side = [](Vec p, Vec q, Vec r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const double d1 = side(a.a, a.b, b.a), d2 = side(a.a, a.b, b.b);
    const double d3 = side(b.a, b.b, a.a), d4 = side(b.a, b.b, a.b);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Whether the line lies wholly beside the closed box, which most lines of a
// sketch's many strokes do: the quick test before the exact ones.
bool apart(const Line& l, double x0, double y0, double x1, double y1) {
    return std::max(l.a.x, l.b.x) < x0 || std::min(l.a.x, l.b.x) > x1 ||
           std::max(l.a.y, l.b.y) < y0 || std::min(l.a.y, l.b.y) > y1;
}

// Whether the line runs through the box's pixels: a stretch of it between
// their centres, not a mere touch of a corner.
bool crosses(const Line& l, const PixelRect& b) {
    const double x0 = b.x + 0.5, x1 = b.x + b.w - 0.5, y0 = b.y + 0.5, y1 = b.y + b.h - 0.5;
    if (x0 >= x1 || y0 >= y1 || apart(l, x0, y0, x1, y1))
        return false;
    const auto s = clipToBox(l.a, l.b, x0, y0, x1, y1);
    return s && s->t0 < s->t1;
}

} // namespace

void OccupiedSpace::add(std::span<const SurfaceOp> calls) {
    for (const SurfaceOp& op : calls)
        switch (op.kind) {
        case SurfaceOp::Kind::Polyline:
            for (std::size_t k = 1; k < op.points.size(); ++k)
                line({centreOf(op.points[k - 1]), centreOf(op.points[k])});
            break;
        case SurfaceOp::Kind::Rectangle:
            fix({op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1});
            break;
        case SurfaceOp::Kind::Text:
            break; // whether a label stays where it was written is the caller's
        }
}

bool OccupiedSpace::free(const PixelRect& b, const Clearance& clearance) const {
    const int e = clearance.edge;
    if (b.x < area_.x + e || b.y < area_.y + e || b.x + b.w > area_.x + area_.w - e ||
        b.y + b.h > area_.y + area_.h - e)
        return false;
    return std::none_of(fixed_.begin(), fixed_.end(),
                        [&](const PixelRect& o) { return overlaps(b, o, clearance.marks); }) &&
           std::none_of(texts_.begin(), texts_.end(),
                        [&](const PixelRect& o) { return overlaps(b, o, clearance.texts); });
}

bool OccupiedSpace::clearOfLines(const PixelRect& b, int gap) const {
    // The box's edges at whole pixels, the lines through the pixels' centres.
    const double x0 = b.x - gap + 0.5, y0 = b.y - gap + 0.5;
    const double x1 = b.x + b.w + gap + 0.5, y1 = b.y + b.h + gap + 0.5;
    return std::none_of(lines_.begin(), lines_.end(), [&](const Line& l) {
        return !apart(l, x0, y0, x1, y1) && meetsBox(l.a, l.b, x0, y0, x1, y1);
    });
}

int OccupiedSpace::hidden(const PixelRect& b, const Line* own) const {
    int n = 0;
    for (const Line& l : lines_)
        if (crosses(l, b) && (own == nullptr || !carries(l, own->a, own->b)))
            ++n;
    return n;
}

std::optional<int> OccupiedSpace::leaderCost(const Line& leader, const Line& own) const {
    for (const PixelRect& t : texts_)
        if (crosses(leader, t))
            return std::nullopt;
    int n = 0;
    for (const Line& l : lines_)
        if (!carries(l, own.a, own.b) && intersect(leader, l))
            ++n;
    return n;
}

void OccupiedSpace::noteCrossings() {
    crossings_.clear();
    for (std::size_t i = 0; i < lines_.size(); ++i)
        for (std::size_t j = i + 1; j < lines_.size(); ++j) {
            const Line& a = lines_[i];
            const Line& b = lines_[j];
            if (!intersect(a, b))
                continue;
            const Vec d = a.b - a.a, e = b.b - b.a;
            const double t =
                ((b.a.x - a.a.x) * e.y - (b.a.y - a.a.y) * e.x) / (d.x * e.y - d.y * e.x);
            crossings_.push_back(a.a + d * t);
        }
}

bool OccupiedSpace::onCrossing(const PixelRect& b) const {
    // The box's pixels, one more on every side, against points in pixel-centre
    // coordinates.
    return std::any_of(crossings_.begin(), crossings_.end(), [&](Vec p) {
        return p.x >= b.x - 0.5 && p.x <= b.x + b.w + 0.5 && p.y >= b.y - 0.5 &&
               p.y <= b.y + b.h + 0.5;
    });
}

std::optional<PixelRect> OccupiedSpace::nearestFree(Vec near, int w, int h,
                                                    bool offCrossings) const {
    std::optional<PixelRect> best;
    double bestDistance = std::numeric_limits<double>::max();
    for (int y = area_.y; y + h <= area_.y + area_.h; y += 2)
        for (int x = area_.x; x + w <= area_.x + area_.w; x += 2) {
            const PixelRect b{x, y, w, h};
            const double d = norm(centreOf(b) - near);
            if (d < bestDistance && free(b) && (!offCrossings || !onCrossing(b))) {
                bestDistance = d;
                best = b;
            }
        }
    return best;
}

} // namespace strahlen

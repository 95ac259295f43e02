#include "sheet_figure.h"

#include "figure/geometry.h"
#include "figure/reals.h"
#include "platform/recording_surface.h"
#include "presentation.h"
#include "solution_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace strahlen {

namespace {

struct Line {
    Vec a, b;
};

// How far a box of w x h reaches from its centre in the direction u.
double reach(Vec u, int w, int h) {
    return std::fabs(u.x) * w / 2 + std::fabs(u.y) * h / 2;
}

Box boxAround(Vec centre, int w, int h) {
    return {roundHalfEven(centre.x - w / 2.0L), roundHalfEven(centre.y - h / 2.0L), w, h};
}

// Whether the line passes through the inside of the box; a line along an edge
// or through a corner does not count.
bool crosses(const Line& l, const Box& b) {
    const double x0 = b.x + 0.5, x1 = b.x + b.w - 0.5, y0 = b.y + 0.5, y1 = b.y + b.h - 0.5;
    if (x0 >= x1 || y0 >= y1)
        return false;
    const auto s = clipToBox(l.a, l.b, x0, y0, x1, y1);
    return s && s->t0 < s->t1;
}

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

// Where the line from inside a box's centre out to p leaves the box.
Vec exitPoint(const Box& b, Vec p) {
    const Vec c = centreOf(b);
    const Vec d = p - c;
    double t = 1;
    if (std::fabs(d.x) > 1e-9)
        t = std::min(t, (b.w / 2.0) / std::fabs(d.x));
    if (std::fabs(d.y) > 1e-9)
        t = std::min(t, (b.h / 2.0) / std::fabs(d.y));
    return c + d * t;
}

struct Label {
    std::size_t text; // index in the figure's texts
    Vec a, b;         // the segment's ends
    Box original;
};

struct Candidate {
    Box box;
    std::optional<Vec> leaderFrom; // a point on the segment
};

// What is already on the drawing: markers, arrows and texts that nothing may
// cover, and the lines that a text should rather not hide.
class Drawing {
public:
    explicit Drawing(const Box& visible) : visible_(visible) {}

    void fix(const Box& b) { fixed_.push_back(b); }
    void place(const Box& b) { texts_.push_back(b); }
    void line(const Line& l) { lines_.push_back(l); }

    bool free(const Box& b) const {
        if (b.x < visible_.x || b.y < visible_.y || b.x + b.w > visible_.x + visible_.w ||
            b.y + b.h > visible_.y + visible_.h)
            return false;
        const auto hits = [&](const Box& o) { return overlaps(b, o, 1); };
        return std::none_of(fixed_.begin(), fixed_.end(), hits) &&
               std::none_of(texts_.begin(), texts_.end(), hits);
    }
    // Lines hidden by the box, apart from the one that carries own.
    int hidden(const Box& b, const Line* own = nullptr) const {
        int n = 0;
        for (const Line& l : lines_)
            if (crosses(l, b) && (own == nullptr || !carries(l, own->a, own->b)))
                ++n;
        return n;
    }
    // A leader may not run through a text; crossing a line is allowed but
    // counted.
    std::optional<int> leaderCost(const Line& leader, const Line& own) const {
        for (const Box& t : texts_)
            if (crosses(leader, t))
                return std::nullopt;
        int n = 0;
        for (const Line& l : lines_)
            if (!carries(l, own.a, own.b) && intersect(leader, l))
                ++n;
        return n;
    }
    const Box& visible() const { return visible_; }

private:
    static bool intersect(const Line& a, const Line& b) {
        const auto side = [](Vec p, Vec q, Vec r) {
            return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
        };
        const double d1 = side(a.a, a.b, b.a), d2 = side(a.a, a.b, b.b);
        const double d3 = side(b.a, b.b, a.a), d4 = side(b.a, b.b, a.b);
        return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) &&
               ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
    }
    Box visible_;
    std::vector<Box> fixed_;
    std::vector<Box> texts_;
    std::vector<Line> lines_;
};

// The first free candidate that hides nothing, else the free one that hides
// least (the earlier of equals).
template <typename Cost>
std::optional<Candidate> choose(const Drawing& drawing, const std::vector<Candidate>& candidates,
                                Cost&& cost) {
    std::optional<Candidate> best;
    int bestCost = std::numeric_limits<int>::max();
    for (const Candidate& c : candidates) {
        if (!drawing.free(c.box))
            continue;
        const std::optional<int> k = cost(c);
        if (!k)
            continue;
        if (*k == 0)
            return c;
        if (*k < bestCost) {
            bestCost = *k;
            best = c;
        }
    }
    return best;
}

// Every free place for a box of w x h in the visible area, nearest to near
// first: the last resort, which a crowded figure in a small box may need.
std::optional<Box> nearestFree(const Drawing& drawing, Vec near, int w, int h) {
    const Box& v = drawing.visible();
    std::optional<Box> best;
    double bestDistance = std::numeric_limits<double>::max();
    for (int y = v.y; y + h <= v.y + v.h; y += 2)
        for (int x = v.x; x + w <= v.x + v.w; x += 2) {
            const Box b{x, y, w, h};
            const double d = norm(centreOf(b) - near);
            if (d < bestDistance && drawing.free(b)) {
                bestDistance = d;
                best = b;
            }
        }
    return best;
}

std::vector<Candidate> labelCandidates(const Label& label, Vec figureCentre) {
    const Vec ab = label.b - label.a;
    const Vec e = unit(ab);
    Vec out{-e.y, e.x};
    if (dot(out, (label.a + ab * 0.5) - figureCentre) < 0)
        out = out * -1;
    const int w = label.original.w, h = label.original.h;
    const auto at = [&](double t) { return label.a + ab * t; };

    std::vector<Candidate> c;
    for (double t : {0.4, 0.6, 0.3, 0.7, 0.2, 0.8})
        c.push_back({boxAround(at(t), w, h), std::nullopt});
    for (double t : {0.5, 0.4, 0.6, 0.3, 0.7})
        for (Vec side : {out, out * -1})
            c.push_back({boxAround(at(t) + side * (reach(side, w, h) + 3), w, h), std::nullopt});
    for (double distance : {8.0, 14.0, 22.0, 32.0, 46.0, 64.0})
        for (double t : {0.5, 0.35, 0.65})
            for (Vec side : {out, out * -1})
                for (double turn : {0.0, 0.6, -0.6}) {
                    const Vec u = rotated(side, turn);
                    c.push_back({boxAround(at(t) + u * (reach(u, w, h) + distance), w, h), at(t)});
                }
    return c;
}

std::vector<Candidate> nameCandidates(Vec point, Vec away, int w, int h) {
    std::vector<Candidate> c;
    const double base = std::atan2(away.y, away.x);
    constexpr double kStep = 3.14159265358979323846 / 8;
    for (double ring : {0.0, 3.0, 7.0, 12.0, 18.0})
        for (int i = 0; i <= 8; ++i)
            for (int sign : {1, -1}) {
                if ((i == 0 || i == 8) && sign < 0)
                    continue;
                const double angle = base + sign * i * kStep;
                const Vec u{std::cos(angle), std::sin(angle)};
                c.push_back({boxAround(point + u * (reach(u, w, h) + 4 + ring), w, h), {}});
            }
    return c;
}

// The arrows on a parallel's piece: count chevrons pointing along d, centred
// at c, u times the size they have at 100 %.
std::vector<Arrow> chevrons(Vec c, Vec d, int count, double u) {
    const Vec n{-d.y, d.x};
    std::vector<Arrow> out;
    for (int i = 0; i < count; ++i) {
        const Vec m = c + d * ((i - (count - 1) / 2.0) * 4 * u);
        out.push_back({pixelOf(m - d * (2 * u) + n * (3 * u)), pixelOf(m + d * (2 * u)),
                       pixelOf(m - d * (2 * u) - n * (3 * u))});
    }
    return out;
}

Box bounds(const Arrow& points) {
    int x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (const TPoint& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0 - 1, y0 - 1, x1 - x0 + 3, y1 - y0 + 3};
}

} // namespace

std::vector<Arrow> parallelArrows(const TTriangle& fitted, const std::vector<Box>& labels,
                                  int scale, ArrowRoom room) {
    const double u = scale / 100.0;
    std::vector<Arrow> arrows;
    for (int j = 0; j <= fitted.nfactor; ++j) {
        if (fitted.factor[j] == 0)
            continue;
        for (int m = 1; m < fitted.nbeam; ++m) {
            const TPoint P = fitted.rayPoint(m, fitted.factor[j]);
            const TPoint Q = fitted.rayPoint(m + 1, fitted.factor[j]);
            const Vec p = centreOf(P), q = centreOf(Q);
            // One direction for the whole family, beyond the centre too.
            const Vec d = unit(centreOf(fitted.pt[m + 1]) - centreOf(fitted.pt[m]));
            const Vec e = unit(q - p);
            const double half = norm(q - p) / 2;
            const double extent = (2 + (m - 1) * 4.0) * u;
            // A piece too short for an arrow beside its ends' markers goes
            // without; the longer pieces of its family show the direction.
            if (half < extent + 8 * u)
                continue;
            // Beyond the piece's own label, which the window centres on the
            // piece's midpoint.
            double beside = 0;
            for (const Box& l : labels)
                if ((P.x + Q.x - l.w) / 2 == l.x && (P.y + Q.y - l.h) / 2 == l.y)
                    beside = reach(e, l.w, l.h) + 6 * u + extent;
            const auto fits = [&](double offset) { return offset + extent + 6 * u <= half; };
            if (room == ArrowRoom::LabelsMove) {
                for (const Arrow& chevron :
                     chevrons(p + e * (half + (fits(beside) ? beside : 0)), d, m, u))
                    arrows.push_back(chevron);
                continue;
            }
            // The labels stay: the arrows go to either side of the piece's
            // label, clear of every label, or the piece goes without.
            for (const double offset : {beside, -beside}) {
                if (!fits(std::fabs(offset)))
                    continue;
                const std::vector<Arrow> these = chevrons(p + e * (half + offset), d, m, u);
                const bool clear = std::none_of(these.begin(), these.end(), [&](const Arrow& a) {
                    return std::any_of(labels.begin(), labels.end(),
                                       [&](const Box& l) { return overlaps(bounds(a), l); });
                });
                if (clear) {
                    arrows.insert(arrows.end(), these.begin(), these.end());
                    break;
                }
            }
        }
    }
    return arrows;
}

SheetFigure drawSheetFigure(std::unique_ptr<TTriangle> figure, const Solution& names,
                            const Box& fit, const Box& visible, const DrawingTarget& target) {
    // The window's drawing step, recorded: lines, markers and labels at their
    // places.
    DrawingSurface& surface = target.surface;
    // Measured with the surface that the figure goes to, so that the recorded
    // boxes are the boxes drawn.
    SurfaceTextMetric metric(surface);
    RecordingSurface recording(metric);
    PassTrace pass;
    SheetFigure out;
    drawTask(std::move(figure), FitBox{fit.w, fit.h}, {recording, target.separator}, out.loesung,
             &pass);

    // The pass fits into a box at (20, 20), filling it in one direction;
    // everything below works in its frame and moves by shift when drawn, which
    // also centres the figure in fit.
    TTriangle fig = names.figure();
    fig.pt = pass.fitted;
    // fitto spreads the points over fit.w + 1 by fit.h + 1 pixels.
    const TPoint shift = centringOffset(fig.bounds(), Box{fit.x, fit.y, fit.w + 1, fit.h + 1});
    out.shift = shift;
    Drawing drawing({visible.x - shift.x, visible.y - shift.y, visible.w, visible.h});

    const std::vector<SurfaceOp>& ops = recording.ops();
    std::vector<Label> labels;
    for (const SurfaceOp& op : ops) {
        if (op.kind == SurfaceOp::Kind::Polyline) {
            for (std::size_t k = 1; k < op.points.size(); ++k)
                drawing.line({centreOf(op.points[k - 1]), centreOf(op.points[k])});
        } else if (op.kind == SurfaceOp::Kind::Rectangle) {
            drawing.fix({op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1});
        } else {
            PlacedText t;
            t.text = op.text;
            t.box = {op.x1, op.y1, op.w, op.h};
            out.texts.push_back(t);
            labels.push_back({out.texts.size() - 1, {}, {}, t.box});
        }
    }

    // Which segment each label belongs to: the one whose midpoint the label
    // is centred on, by the window's own rule.
    const auto segmentOf = [&](Label& label) {
        const Box& b = label.original;
        const auto matches = [&](TPoint A, TPoint B) {
            if ((A.x + B.x - b.w) / 2 != b.x || (A.y + B.y - b.h) / 2 != b.y)
                return false;
            label.a = centreOf(A);
            label.b = centreOf(B);
            out.texts[label.text].from = A;
            out.texts[label.text].to = B;
            return true;
        };
        for (int k = 1; k <= fig.nbeam; ++k)
            for (int j = 1; j <= fig.nfactor; ++j)
                if (matches(fig.rayPoint(k, fig.factor[j]), fig.rayPoint(k, fig.factor[j - 1])))
                    return;
        for (int j = 0; j <= fig.nfactor; ++j)
            for (int m = 1; m < fig.nbeam && fig.factor[j] != 0; ++m)
                if (matches(fig.rayPoint(m, fig.factor[j]), fig.rayPoint(m + 1, fig.factor[j])))
                    return;
        throw std::logic_error("Beschriftung ohne Strecke: " + out.texts[label.text].text);
    };
    for (Label& label : labels)
        segmentOf(label);

    // The named points and their middle, to tell inside from outside.
    struct Named {
        TPoint at;
        std::string name;
    };
    std::vector<Named> points{{fig.pt[0], "Z"}};
    for (int j = 0; j <= fig.nfactor; ++j) {
        if (fig.factor[j] == 0)
            continue;
        for (int k = 1; k <= fig.nbeam; ++k)
            points.push_back({fig.rayPoint(k, fig.factor[j]), pointName(names, k, j)});
    }
    Vec middle;
    for (const Named& p : points)
        middle = middle + centreOf(p.at) * (1.0 / static_cast<double>(points.size()));

    // Arrows on every piece of every parallel, beside the piece's label; a
    // label that they would cover moves.
    std::vector<Box> windowLabels;
    for (const Label& l : labels)
        windowLabels.push_back(l.original);
    const std::vector<Arrow> arrows = parallelArrows(fig, windowLabels, 100, ArrowRoom::LabelsMove);
    for (const Arrow& chevron : arrows)
        drawing.fix(bounds(chevron));

    // Labels keep the window's place where it is free.
    std::vector<const Label*> pending;
    for (const Label& label : labels) {
        if (drawing.free(label.original))
            drawing.place(label.original);
        else
            pending.push_back(&label);
    }

    // Point names beside their points, outwards where possible, keeping clear
    // of lines and of the places that the moved labels would like.
    for (const Named& p : points) {
        PlacedText t;
        t.kind = PlacedText::Kind::PointName;
        t.text = p.name;
        t.from = t.to = p.at;
        const int w = surface.textWidth(p.name), h = surface.textHeight(p.name);
        const Vec at = centreOf(p.at);
        const auto cost = [&](const Candidate& c) -> std::optional<int> {
            int k = 2 * drawing.hidden(c.box);
            for (const Label* l : pending)
                k += overlaps(c.box, l->original, 1);
            return k;
        };
        const auto chosen =
            choose(drawing, nameCandidates(at, unit(at - middle, {0, -1}), w, h), cost);
        const std::optional<Box> box = chosen ? chosen->box : nearestFree(drawing, at, w, h);
        t.box = box.value_or(boxAround(at + Vec{6, -6}, w, h));
        drawing.place(t.box);
        out.texts.push_back(t);
    }

    // The labels whose place was taken: along the segment, beside it, or
    // further away with a leader.
    std::vector<Line> leaders;
    for (const Label* label : pending) {
        PlacedText& t = out.texts[label->text];
        const Line own{label->a, label->b};
        const auto leaderOf = [&](const Candidate& c) {
            return Line{*c.leaderFrom, exitPoint(c.box, *c.leaderFrom)};
        };
        const auto cost = [&](const Candidate& c) -> std::optional<int> {
            int k = drawing.hidden(c.box, &own);
            if (c.leaderFrom) {
                const std::optional<int> l = drawing.leaderCost(leaderOf(c), own);
                if (!l)
                    return std::nullopt;
                k += *l;
            }
            return k;
        };
        std::optional<Candidate> chosen = choose(drawing, labelCandidates(*label, middle), cost);
        if (!chosen) {
            const Vec mid = label->a + (label->b - label->a) * 0.5;
            if (const std::optional<Box> b = nearestFree(drawing, mid, t.box.w, t.box.h))
                chosen = Candidate{*b, mid};
        }
        if (chosen) {
            t.box = chosen->box;
            t.moved = true;
            if (chosen->leaderFrom) {
                t.leader = true;
                leaders.push_back(leaderOf(*chosen));
            }
        }
        drawing.place(t.box);
    }

    // Drawn in the window's order, the marks after the lines and every text
    // last, each on its white box.
    const auto moved = [&](TPoint p) { return TPoint{p.x + shift.x, p.y + shift.y}; };
    for (const SurfaceOp& op : ops) {
        if (op.kind == SurfaceOp::Kind::Polyline) {
            std::vector<TPoint> points;
            for (TPoint p : op.points)
                points.push_back(moved(p));
            surface.polyline(points);
        } else if (op.kind == SurfaceOp::Kind::Rectangle) {
            surface.rectangle(op.x1 + shift.x, op.y1 + shift.y, op.x2 + shift.x, op.y2 + shift.y);
        }
    }
    for (Arrow chevron : arrows) {
        for (TPoint& p : chevron)
            p = moved(p);
        surface.polyline(chevron);
    }
    // Leaders dotted, so that they do not read as lines of the figure.
    for (const Line& l : leaders) {
        const double length = norm(l.b - l.a);
        const Vec d = unit(l.b - l.a);
        for (double s = 0; s < length; s += 4) {
            const TPoint dash[2] = {moved(pixelOf(l.a + d * s)),
                                    moved(pixelOf(l.a + d * std::min(s + 2, length)))};
            surface.polyline(dash);
        }
    }
    for (PlacedText& t : out.texts) {
        t.box.x += shift.x;
        t.box.y += shift.y;
        t.from = moved(t.from);
        t.to = moved(t.to);
        surface.textOut(t.box.x, t.box.y, t.text);
    }
    return out;
}

} // namespace strahlen

#include "exercise/draw/sheet_figure.h"

#include "exercise/draw/occupied_space.h"
#include "exercise/draw/parallel_arrows.h"
#include "exercise/draw/point_names.h"
#include "figure/geometry.h"
#include "figure/segments.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

namespace strahlen {

namespace {

// Where the line from inside a box's centre out to p leaves the box.
Vec exitPoint(const PixelRect& b, Vec p) {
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
    PixelRect original;
    bool height = false; // a word problem's upright thing: its label stays beside it
};

struct Candidate {
    PixelRect box;
    std::optional<Vec> leaderFrom; // a point on the segment
};

// The first free candidate off every crossing that hides nothing, else the
// free one that hides least (the earlier of equals).
template <typename Cost>
std::optional<Candidate> choose(const OccupiedSpace& space,
                                const std::vector<Candidate>& candidates, Cost&& cost) {
    std::optional<Candidate> best;
    int bestCost = std::numeric_limits<int>::max();
    for (const Candidate& c : candidates) {
        if (!space.free(c.box) || space.onCrossing(c.box))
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

std::vector<Candidate> labelCandidates(const Label& label, Vec figureCentre) {
    const Vec ab = label.b - label.a;
    const Vec e = unit(ab);
    Vec out{-e.y, e.x};
    if (dot(out, (label.a + ab * 0.5) - figureCentre) < 0)
        out = out * -1;
    const int w = label.original.w, h = label.original.h;
    const auto at = [&](double t) { return label.a + ab * t; };

    std::vector<Candidate> c;
    const auto beside = [&] {
        for (double t : {0.5, 0.4, 0.6, 0.3, 0.7})
            for (Vec side : {out, out * -1})
                if (!label.height || (t > 0.35 && t < 0.65))
                    c.push_back(
                        {boxAround(at(t) + side * (reach(side, w, h) + 3), w, h), std::nullopt});
    };
    // A height's label moved along it to its foot would read as a length on
    // the ground: it goes beside the height first, and along only near the
    // middle.
    if (label.height)
        beside();
    for (double t : {0.4, 0.6, 0.3, 0.7, 0.2, 0.8})
        if (!label.height || (t > 0.35 && t < 0.65))
            c.push_back({boxAround(at(t), w, h), std::nullopt});
    if (!label.height)
        beside();
    for (double distance : {8.0, 14.0, 22.0, 32.0, 46.0, 64.0})
        for (double t : {0.5, 0.35, 0.65})
            for (Vec side : {out, out * -1})
                for (double turn : {0.0, 0.6, -0.6}) {
                    const Vec u = rotated(side, turn);
                    c.push_back({boxAround(at(t) + u * (reach(u, w, h) + distance), w, h), at(t)});
                }
    return c;
}

} // namespace

PixelRect sheetFitBox(const PixelRect& visible) {
    return {visible.x + visible.w / 10, visible.y + visible.h / 10,
            visible.w - 2 * (visible.w / 10), visible.h - 2 * (visible.h / 10)};
}

namespace {

// The middle of the named points, to tell inside from outside.
Vec middleOfPoints(const TTriangle& fig) {
    const int zero = fig.zeroIndex();
    const double share = 1.0 / (1 + fig.nbeam * fig.nfactor);
    Vec middle = centreOf(fig.pt[0]) * share;
    for (int j = 0; j <= fig.nfactor; ++j)
        for (int k = 1; k <= fig.nbeam && j != zero; ++k)
            middle = middle + centreOf(fig.rayPoint(k, fig.placeOf(j))) * share;
    return middle;
}

// A label whose place was taken: along its segment, beside it, or further
// away with a leader (added to leaders); its text's box moves there.
void moveLabel(OccupiedSpace& space, const Label& label, Vec middle, PlacedText& t,
               std::vector<Line>& leaders) {
    const Line own{label.a, label.b};
    const auto leaderOf = [&](const Candidate& c) {
        return Line{*c.leaderFrom, exitPoint(c.box, *c.leaderFrom)};
    };
    const auto cost = [&](const Candidate& c) -> std::optional<int> {
        int k = space.hidden(c.box, &own);
        if (c.leaderFrom) {
            const std::optional<int> l = space.leaderCost(leaderOf(c), own);
            if (!l)
                return std::nullopt;
            k += *l;
        }
        return k;
    };
    std::optional<Candidate> chosen = choose(space, labelCandidates(label, middle), cost);
    if (!chosen) {
        const Vec mid = label.a + (label.b - label.a) * 0.5;
        if (const std::optional<PixelRect> b = space.nearestFree(mid, t.box.w, t.box.h, true))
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
}

// Drawn in the window's order, the marks after the lines and every text
// last, each on its white box, all moved by shift.
void drawPlaced(DrawingSurface& surface, const Scene& scene, TPoint shift,
                const std::vector<Arrow>& arrows, const std::vector<Line>& leaders,
                std::vector<PlacedText>& texts) {
    drawCalls(figureCalls(scene), surface, shift);
    const auto moved = [&](TPoint p) { return TPoint{p.x + shift.x, p.y + shift.y}; };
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
    for (PlacedText& t : texts) {
        t.box.x += shift.x;
        t.box.y += shift.y;
        t.from = moved(t.from);
        t.to = moved(t.to);
        surface.textOut(t.box.x, t.box.y, t.text);
    }
}

} // namespace

SheetFigure drawSheetFigure(const Solution& task, const PixelRect& visible,
                            const DrawingTarget& target) {
    // The window's drawing step, recorded: lines, markers and labels at their
    // places, measured with the surface that the figure goes to.
    DrawingSurface& surface = target.surface;
    const PixelRect fit = sheetFitBox(visible);
    const FitBox box{fit.w, fit.h};
    SheetFigure out;
    const Scene scene = recordTask(task.figure(), {box, {}, {}}, target, out.loesung);
    const TTriangle& fig = scene.figure;

    // The pass fits into a box at (20, 20), filling it in one direction;
    // everything below works in its frame and moves by shift when drawn, which
    // also centres the figure in fit.
    const TPoint shift = centringOffset(scene.bounds, fitPixels(fit.x, fit.y, box));
    out.shift = shift;
    OccupiedSpace space({visible.x - shift.x, visible.y - shift.y, visible.w, visible.h});
    space.add(scene.calls);
    space.noteCrossings();

    std::vector<Label> labels;
    for (const SceneLabel& l : scene.labels) {
        PlacedText t;
        t.text = l.text;
        t.box = l.box;
        std::tie(t.from, t.to) = labelEnds(fig, l.segment);
        labels.push_back(
            {out.texts.size(), centreOf(t.from), centreOf(t.to), t.box,
             fig.calcUnit != LengthUnit::None && l.segment.kind == Segment::Kind::Parallel});
        out.texts.push_back(t);
    }

    const Vec middle = middleOfPoints(fig);
    const int zero = fig.zeroIndex();

    // Arrows on every piece of every parallel, beside the piece's label; a
    // label that they would cover moves.
    const std::vector<Arrow> arrows = parallelArrows(scene, 100, ArrowRoom::LabelsMove);
    for (const Arrow& chevron : arrows)
        space.fix(arrowBox(chevron));

    // Labels keep the window's place where it is free, and off every place
    // where two lines cross, which a text would hide.
    std::vector<const Label*> pending;
    for (const Label& label : labels) {
        if (space.free(label.original) && !space.onCrossing(label.original))
            space.place(label.original);
        else
            pending.push_back(&label);
    }

    // Point names beside their points, listed as a reader goes through them:
    // Z, then parallel by parallel.
    std::vector<PlacedName> names = placePointNames(fig, task, surface, space);
    std::stable_sort(names.begin(), names.end(), [&](const PlacedName& a, const PlacedName& b) {
        return (a.factorIndex == zero ? -1 : a.factorIndex) <
               (b.factorIndex == zero ? -1 : b.factorIndex);
    });
    for (PlacedName& n : names) {
        PlacedText t;
        t.kind = PlacedText::Kind::PointName;
        t.text = std::move(n.name);
        t.box = n.box;
        t.from = t.to = n.at;
        out.texts.push_back(t);
    }

    // The labels whose place was taken: along the segment, beside it, or
    // further away with a leader.
    std::vector<Line> leaders;
    for (const Label* label : pending) {
        PlacedText& t = out.texts[label->text];
        moveLabel(space, *label, middle, t, leaders);
        space.place(t.box);
    }

    drawPlaced(surface, scene, shift, arrows, leaders, out.texts);
    return out;
}

SheetFigure drawPicture(const Solution& task, const DrawingTarget& target, int width, int height) {
    return drawSheetFigure(task, PixelRect{0, 0, width, height}, target);
}

std::string pictureSvg(const Solution& task, const std::string& separator, const std::string& title,
                       const TextMetric& metric, const SvgFont& font, SheetFigure* drawn, int width,
                       int height) {
    SvgSurface svg(width, height, metric, font);
    SheetFigure f = drawPicture(task, {svg, separator}, width, height);
    if (drawn != nullptr)
        *drawn = std::move(f);
    return svg.document(title);
}

} // namespace strahlen

#include "exercise/explore/explore.h"
#include "exercise/explore/explore_points.h"

#include "exercise/draw/presentation.h"
#include "figure/number_text.h"
#include "platform/recording_surface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

// Entdecken's figure drawn: its rays and lines, the lengths at their pieces
// (a task's own texts while it is unmoved), the points' names and the handles.
namespace strahlen {

namespace {

using explore_points::along;

constexpr int kGripClear = 9; // half the room a handle keeps free of names, at 100 %
constexpr std::uint32_t kHandleColour = 0xff1f6fd0;
constexpr std::uint32_t kSelectedColour = 0xffd05a00;
constexpr std::uint32_t kLooseColour = 0xffc0282d;

TPoint pixel(Vec v) {
    return pixelOf(v);
}

// A square outline of half-size r around p.
void square(DrawingSurface& s, Vec p, int r) {
    const TPoint c = pixel(p);
    const TPoint corners[5] = {{c.x - r, c.y - r},
                               {c.x + r, c.y - r},
                               {c.x + r, c.y + r},
                               {c.x - r, c.y + r},
                               {c.x - r, c.y - r}};
    s.polyline(corners);
}

// A text of the measured size w x h centred on a point, on its white box.
void textAt(DrawingSurface& s, Vec centre, const std::string& text, int w, int h) {
    const PixelRect box = boxAround(centre, w, h);
    s.textOut(box.x, box.y, text);
}

// The room each handle keeps free of texts: its square, and in the page the
// focus ring around it.
std::vector<PixelRect> gripBoxes(const DrawingSurface& s,
                                 const std::vector<ExploreHandle>& handleList) {
    std::vector<PixelRect> grips;
    const int r = s.scaled(kGripClear);
    for (const ExploreHandle& h : handleList)
        grips.push_back(boxAround(h.at, 2 * r + 1, 2 * r + 1));
    return grips;
}

} // namespace

void Explorer::draw(DrawingSurface& surface, const std::string& separator, int selected) const {
    {
        const PenScope plain(surface, Pen{}, 100);
        surface.rectangle(-1, -1, width_ + 1, height_ + 1);
    }
    const Pen figurePen = surface.pen();
    const std::vector<ExploreHandle> handleList = handles();
    drawLines(surface, handleList);
    const std::vector<PixelRect> lengths = drawLengths(surface, separator, handleList);
    drawNames(surface, handleList, lengths);
    drawHandles(surface, handleList, selected);
    surface.setPen(figurePen);
}

// The rays, the lines on to their handles (a loosened one in its colour) and
// the points' markers.
void Explorer::drawLines(DrawingSurface& surface,
                         const std::vector<ExploreHandle>& handleList) const {
    const LineFigure& f = figure_;
    const int rays = static_cast<int>(f.rays.size());
    const int lines = static_cast<int>(f.lines.size());
    const Pen figurePen = surface.pen();
    // Each ray from the farthest line beyond Z (a fifth further) to its end
    // or to the farthest line, whichever lies farther.
    for (int k = 0; k < rays; ++k) {
        double near = 0, far = f.rays[static_cast<std::size_t>(k)].length;
        for (int j = 0; j < lines; ++j) {
            const double d = *f.cut(j, k);
            near = std::min(near, d * 1.2);
            far = std::max(far, d);
        }
        const TPoint line[2] = {pixel(toPixels(along(f, k, near))),
                                pixel(toPixels(along(f, k, far)))};
        surface.polyline(line);
    }
    for (int j = 0; j < lines; ++j) {
        std::vector<TPoint> pts;
        for (int k = 0; k < rays; ++k)
            pts.push_back(pixel(toPixels(*f.point(j, k))));
        // On to its handle, beyond the last ray.
        pts.push_back(pixel(handleList[static_cast<std::size_t>(1 + rays + j)].at));
        const bool turning = loose_ && j == looseLine();
        surface.setPen(turning ? Pen{kLooseColour, 1} : figurePen);
        surface.polyline(pts);
        surface.setPen(figurePen);
    }
    const int marker = surface.scaled(2);
    const auto mark = [&](Vec units) {
        const TPoint p = pixel(toPixels(units));
        surface.rectangle(p.x - marker, p.y - marker, p.x + marker + 1, p.y + marker + 1);
    };
    mark(f.centre);
    for (int j = 0; j < lines; ++j)
        for (int k = 0; k < rays; ++k)
            mark(*f.point(j, k));
}

std::vector<PixelRect> Explorer::drawLengths(DrawingSurface& surface, const std::string& separator,
                                             const std::vector<ExploreHandle>& handleList) const {
    const LineFigure& f = figure_;
    const int rays = static_cast<int>(f.rays.size());
    const int lines = static_cast<int>(f.lines.size());
    // The lengths at their pieces: along each ray from Z outwards on either
    // side, and on each line between neighbouring rays.
    // Unmoved, a task's figure shows the task's own texts; a piece that the
    // straightened figure lengthened (the third ray of a bent task) its own
    // length.
    const std::vector<TaskLabel> own = taskLabels(separator);
    // A length whose box would cover one placed before or a handle (short
    // pieces side by side, as a word problem's small triangle true to scale
    // has them) moves off its piece, to either side in turn, until it is clear.
    const std::vector<PixelRect> grips = gripBoxes(surface, handleList);
    std::vector<PixelRect> placed;
    const int step = surface.scaled(3);
    const auto label = [&](Vec a, Vec b, double length, const Segment& piece) {
        std::string text = numberText(length, separator);
        for (const TaskLabel& l : own)
            if (l.piece == piece && std::fabs(l.length - length) <= 0.01 * l.length + 0.5)
                text = l.text;
        const int w = surface.textWidth(text), h = surface.textHeight(text);
        const Vec pa = toPixels(a), pb = toPixels(b);
        const Vec mid = (pa + pb) * 0.5;
        const Vec across = unit(Vec{pa.y - pb.y, pb.x - pa.x}, Vec{0, 1});
        const auto free = [&](Vec at) {
            const PixelRect box = boxAround(at, w, h);
            const auto on = [&](const PixelRect& p) { return overlaps(box, p); };
            return std::none_of(placed.begin(), placed.end(), on) &&
                   std::none_of(grips.begin(), grips.end(), on);
        };
        Vec at = mid;
        for (int k = 1; k <= 40 && !free(at); ++k)
            at = mid + across * (static_cast<double>(step * ((k + 1) / 2)) * (k % 2 ? 1 : -1));
        placed.push_back(boxAround(at, w, h));
        textAt(surface, at, text, w, h);
    };
    // A line's factor index in the task, and the task's piece of ray k from
    // factor index i to i + 1 (the task's rays count from 1).
    const auto index = [&](int j) {
        return j < static_cast<int>(factorIndex_.size()) ? factorIndex_[static_cast<std::size_t>(j)]
                                                         : -1;
    };
    const auto rayPiece = [](int k, int i) { return Segment::rayPiece(k + 1, i, i + 1); };
    for (int k = 0; k < rays; ++k) {
        double lastOut = 0, lastIn = 0;
        for (int j = 0; j < lines; ++j) {
            const double d = *f.cut(j, k);
            if (d > 0) {
                label(along(f, k, lastOut), along(f, k, d), d - lastOut, rayPiece(k, index(j) - 1));
                lastOut = d;
            }
        }
        for (int j = lines - 1; j >= 0; --j) {
            const double d = *f.cut(j, k);
            if (d < 0) {
                label(along(f, k, lastIn), along(f, k, d), lastIn - d, rayPiece(k, index(j)));
                lastIn = d;
            }
        }
    }
    for (int j = 0; j < lines; ++j)
        for (int k = 0; k + 1 < rays; ++k)
            label(*f.point(j, k), *f.point(j, k + 1), *f.piece(j, k, k + 1),
                  Segment::parallelPiece(index(j), k + 1));
    return placed;
}

void Explorer::drawNames(DrawingSurface& surface, const std::vector<ExploreHandle>& handleList,
                         const std::vector<PixelRect>& lengths) const {
    const LineFigure& f = figure_;
    const int rays = static_cast<int>(f.rays.size());
    const int lines = static_cast<int>(f.lines.size());
    // The point names beside their points: away from the other rays, and Z
    // behind the centre.
    Vec mean;
    for (int k = 0; k < rays; ++k)
        mean = mean + f.direction(k);
    const int gap = surface.scaled(9); // clear of a handle's square
    // A name clears every handle's square (drawn over it, and in the page
    // the focus ring around it) and the lengths: it moves on outwards until
    // it does.
    const std::vector<PixelRect> grips = gripBoxes(surface, handleList);
    const auto name = [&](Vec at, Vec away, const std::string& text) {
        const int w = surface.textWidth(text), h = surface.textHeight(text);
        double along = reach(away, w, h) + gap;
        const auto covered = [&] {
            const PixelRect box = boxAround(at + away * along, w, h);
            const auto on = [&](const PixelRect& g) { return overlaps(box, g); };
            return std::any_of(grips.begin(), grips.end(), on) ||
                   std::any_of(lengths.begin(), lengths.end(), on);
        };
        for (int step = 0; step < 40 && covered(); ++step)
            along += 2;
        textAt(surface, at + away * along, text, w, h);
    };
    name(toPixels(f.centre), unit(mean * -1), "Z");
    for (int k = 0; k < rays; ++k) {
        const Vec d = f.direction(k);
        Vec side = Vec{-d.y, d.x};
        const Vec other = f.direction(k == 0 ? 1 : k - 1);
        if (dot(side, other) > 0)
            side = side * -1;
        for (int j = 0; j < lines; ++j)
            name(toPixels(*f.point(j, k)), side, pointName(j, k));
    }
}

void Explorer::drawHandles(DrawingSurface& surface, const std::vector<ExploreHandle>& handleList,
                           int selected) const {
    // The handles last, so that no text covers one.
    for (int h = 0; h < static_cast<int>(handleList.size()); ++h) {
        surface.setPen(h == selected ? Pen{kSelectedColour, 2} : Pen{kHandleColour, 1});
        square(surface, handleList[static_cast<std::size_t>(h)].at,
               surface.scaled(h == selected ? 8 : 6));
    }
}

std::vector<Explorer::TaskLabel> Explorer::taskLabels(const std::string& separator) const {
    if (moved_ || !source_ || factorIndex_.empty())
        return {};
    // The task's pass writes its labels; only their texts are kept.
    const auto task = buildTask(*source_);
    FixedTextMetric metric;
    RecordingSurface scratch(metric);
    std::string loesung;
    const Scene scene = recordTask(*task, {{600, 400}, {}, {}}, {scratch, separator}, loesung);
    std::vector<TaskLabel> out;
    for (const SceneLabel& l : scene.labels)
        out.push_back(
            {l.segment, l.text, static_cast<double>(segmentLength(scene.figure, l.segment))});
    return out;
}

} // namespace strahlen

#include "exercise/kinds/converse_drawing.h"

#include "exercise/draw/occupied_space.h"
#include "exercise/draw/story_text.h"
#include "exercise/kinds/converse_sheet.h"
#include "figure/number_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace strahlen {

namespace {

constexpr std::uint32_t kMeasuringGrey = 0xff808080;

struct Layout {
    Vec from, centre; // the model's middle and the area's
    double scale = 1;
    Vec at(Vec p) const { return centre + (p - from) * scale; }
};

// The model's points fitted into area less a margin on every side, centred.
Layout fit(const std::vector<Vec>& points, const PixelRect& area, int margin) {
    Vec lo = points.front(), hi = points.front();
    for (const Vec& p : points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const double w = std::max(1.0, static_cast<double>(area.w - 2 * margin));
    const double h = std::max(1.0, static_cast<double>(area.h - 2 * margin));
    Layout l;
    l.scale = std::min(w / std::max(hi.x - lo.x, 1e-9), h / std::max(hi.y - lo.y, 1e-9));
    l.from = (lo + hi) * 0.5;
    l.centre = centreOf(area);
    return l;
}

// The box of a text centred between two pixels, as the figure's labels are.
PixelRect labelBox(TPoint a, TPoint b, int w, int h) {
    return {(a.x + b.x - w) / 2, (a.y + b.y - h) / 2, w, h};
}

// A place for a w by h name beside the point at: first in the direction
// `preferred`, then turned ever further either way, then a little farther
// out, clear of every line, marker and text; else the nearest free place.
PixelRect placeName(const OccupiedSpace& space, Vec at, Vec preferred, int w, int h, int gap) {
    // The turns by 0°, 15°, -15°, 30°, ... 180°, worked out once.
    static const std::array<Vec, 25> turns = [] {
        std::array<Vec, 25> t{};
        for (std::size_t i = 0; i < t.size(); ++i) {
            const double a =
                (i % 2 == 0 ? 1 : -1) * static_cast<double>((i + 1) / 2) * std::numbers::pi / 12;
            t[i] = {std::cos(a), std::sin(a)};
        }
        return t;
    }();
    const Clearance clear{1, 1, 1};
    for (int out = 0; out <= 8; ++out)
        for (const Vec& t : turns) {
            const Vec d{t.x * preferred.x - t.y * preferred.y,
                        t.y * preferred.x + t.x * preferred.y};
            const Vec c = at + d * (reach(d, w, h) + gap + 2 * out);
            // Whole pixels by double arithmetic: a candidate need not round
            // as boxAround does, and this is the placement's inner loop.
            const PixelRect box{static_cast<int>(std::floor(c.x - w / 2.0 + 0.5)),
                                static_cast<int>(std::floor(c.y - h / 2.0 + 0.5)), w, h};
            if (space.free(box, clear) && space.clearOfLines(box, 1))
                return box;
        }
    if (auto box = space.nearestFree(at + preferred * (reach(preferred, w, h) + gap), w, h))
        return *box;
    return boxAround(at + preferred * (reach(preferred, w, h) + gap), w, h);
}

// The label box centred between a and b, moved along a to b where it would
// cover a label already placed: the nearest free place within the middle
// part of the piece, else the free place of the area nearest to the middle
// (a crowded figure on a phone), else the middle.
PixelRect settledLabel(const OccupiedSpace& space, TPoint a, TPoint b, int w, int h) {
    const PixelRect middle = labelBox(a, b, w, h);
    const Clearance clear{0, 1, 0};
    if (space.free(middle, clear))
        return middle;
    const Vec d = direction(a, b);
    const double room = 0.4 * norm(centreOf(b) - centreOf(a));
    for (int step = 1; 2 * step <= room; ++step)
        for (const int sign : {1, -1}) {
            const Vec shift = d * (2.0 * step * sign);
            PixelRect box = middle;
            box.x += static_cast<int>(std::lround(shift.x));
            box.y += static_cast<int>(std::lround(shift.y));
            if (space.free(box, clear))
                return box;
        }
    return space.nearestFree(centreOf(middle), w, h).value_or(middle);
}

// The drawing of one converse task, step by step: the texts measured, the
// figure fitted, its rays, lines and markers, the lengths' labels with the
// measuring lines, then the names.
class ConverseDrawer {
public:
    ConverseDrawer(const ConverseTask& task, const PixelRect& area, DrawingSurface& measuring,
                   const std::string& separator)
        : task_(task), f_(task.figure), parallel_(task.recipe.kind == ConverseKind::Parallel),
          rec_(measuring), space_(area) {
        measureTexts(separator);
        fitInto(area);
    }

    ConverseScene draw() {
        drawRaysAndLines();
        std::vector<LabelPlace> places = measuringLines();
        space_.add(rec_.ops());
        writeLabels(places);
        writeNames();
        scene_.calls = rec_.take();
        return std::move(scene_);
    }

private:
    // A piece's label goes between two pixels.
    using LabelPlace = std::pair<std::size_t, std::pair<TPoint, TPoint>>;

    // The texts first: their sizes decide the margin and the measuring lines.
    void measureTexts(const std::string& separator) {
        for (std::size_t i = 0; i < task_.pieces.size(); ++i) {
            std::string text = numberText(task_.pieces[i].value.value(), separator);
            for (const ConverseUnknown& u : task_.unknowns)
                if (u.piece == static_cast<int>(i))
                    text = std::string(1, u.letter);
            largest_ = std::max({largest_, rec_.textWidth(text), rec_.textHeight(text)});
            texts_.push_back(std::move(text));
        }
    }

    void fitInto(const PixelRect& area) {
        std::vector<Vec> model = {f_.centre, f_.rayEnd(0), f_.rayEnd(1)};
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k) {
                points_[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)] =
                    f_.point(j, k).value_or(f_.centre);
                model.push_back(points_[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)]);
            }
        // The margin holds a measuring line, its label and a name beside it.
        layout_ = fit(model, area, largest_ * 3 / 2 + rec_.scaled(6));
        z_ = pixelOf(layout_.at(f_.centre));
    }

    TPoint px(int j, int k) const {
        return pixelOf(
            layout_.at(points_[static_cast<std::size_t>(j)][static_cast<std::size_t>(k)]));
    }

    void drawRaysAndLines() {
        for (int k = 0; k < 2; ++k) {
            const TPoint ray[2] = {z_, pixelOf(layout_.at(f_.rayEnd(k)))};
            rec_.polyline(ray);
        }
        for (int j = 0; j < 2; ++j) {
            const Vec a = centreOf(px(j, 0)), b = centreOf(px(j, 1));
            const Vec d = unit(b - a);
            const double over = parallel_ ? rec_.scaled(14) : 0;
            lineEnds_[static_cast<std::size_t>(j)] = {a - d * over, b + d * over};
            const TPoint line[2] = {pixelOf(lineEnds_[static_cast<std::size_t>(j)][0]),
                                    pixelOf(lineEnds_[static_cast<std::size_t>(j)][1])};
            rec_.polyline(line);
        }
        const int r = rec_.scaled(2);
        for (const TPoint p : {z_, px(0, 0), px(0, 1), px(1, 0), px(1, 1)})
            rec_.rectangle(p.x - r, p.y - r, p.x + r + 1, p.y + r + 1);
    }

    // Each ray's lengths: the inner one on the ray, an outer one on a
    // measuring line beside it, on the side away from the other ray; the
    // lines' pieces on their lines. In the pieces' order.
    std::vector<LabelPlace> measuringLines() {
        std::vector<LabelPlace> places;
        for (int k = 0; k < 2; ++k) {
            std::vector<std::size_t> on;
            for (std::size_t i = 0; i < task_.pieces.size(); ++i)
                if (task_.pieces[i].ray == k)
                    on.push_back(i);
            if (on.empty())
                continue;
            std::sort(on.begin(), on.end(), [&](std::size_t a, std::size_t b) {
                return task_.pieces[a].value.value() < task_.pieces[b].value.value();
            });
            const auto end = [&](std::size_t i) {
                return px(task_.pieces[i].name.back() == '\'', k);
            };
            const std::size_t inner = on.front();
            places.push_back({inner, {end(inner), z_}});
            if (on.size() < 2)
                continue;
            const std::size_t outer = on.back();
            const Vec u = direction(z_, end(outer));
            Vec n{-u.y, u.x};
            const Vec other = direction(z_, pixelOf(layout_.at(f_.rayEnd(1 - k))));
            if (dot(n, other) > 0)
                n = n * -1;
            const double o =
                reach(n, rec_.textWidth(texts_[inner]), rec_.textHeight(texts_[inner])) +
                reach(n, rec_.textWidth(texts_[outer]), rec_.textHeight(texts_[outer])) +
                rec_.scaled(3);
            const Vec a = centreOf(z_) + n * o, b = centreOf(end(outer)) + n * o;
            measuringLine(a, b, n);
            places.push_back({outer, {pixelOf(b), pixelOf(a)}});
        }
        for (std::size_t i = 0; i < task_.pieces.size(); ++i)
            if (const int j = task_.pieces[i].line; j >= 0)
                places.push_back({i, {px(j, 0), px(j, 1)}});
        std::sort(places.begin(), places.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        return places;
    }

    // A grey line from a to b with a tick across each end.
    void measuringLine(Vec a, Vec b, Vec across) {
        const PenScope grey(rec_, {kMeasuringGrey, 1}, rec_.scale());
        const double tick = rec_.scaled(3);
        const TPoint line[2] = {pixelOf(a), pixelOf(b)};
        rec_.polyline(line);
        for (const Vec p : {a, b}) {
            const TPoint mark[2] = {pixelOf(p - across * tick), pixelOf(p + across * tick)};
            rec_.polyline(mark);
        }
    }

    void writeLabels(const std::vector<LabelPlace>& places) {
        for (const auto& [i, ends] : places) {
            const PixelRect box =
                settledLabel(space_, ends.first, ends.second, rec_.textWidth(texts_[i]),
                             rec_.textHeight(texts_[i]));
            rec_.textOut(box.x, box.y, texts_[i]);
            space_.place(box);
            scene_.texts.push_back({texts_[i], box, static_cast<int>(i)});
        }
    }

    // The names: the points' beside them, into the corner between the ray
    // toward Z and the line toward the other ray; Z's behind the centre; the
    // lines' beyond their end past ray 1.
    void writeNames() {
        const Vec zc = centreOf(z_);
        name("Z", zc, unit(zc - centreOf(px(1, 0))) + unit(zc - centreOf(px(1, 1))));
        for (int k = 0; k < 2; ++k)
            for (int j = 0; j < 2; ++j) {
                const Vec p = centreOf(px(j, k));
                const Vec toZ = unit(zc - p), along = unit(centreOf(px(j, 1 - k)) - p);
                name(std::string(1, static_cast<char>('A' + k)) + (j == 1 ? "'" : ""), p,
                     toZ + along);
            }
        if (parallel_)
            for (int j = 0; j < 2; ++j) {
                const auto& e = lineEnds_[static_cast<std::size_t>(j)];
                name(j == 0 ? "g" : "h", e[1], unit(e[1] - e[0]));
            }
    }

    void name(const std::string& text, Vec at, Vec preferred) {
        const PixelRect box = placeName(space_, at, unit(preferred), rec_.textWidth(text),
                                        rec_.textHeight(text), rec_.scaled(3));
        rec_.textOut(box.x, box.y, text);
        space_.place(box);
        scene_.texts.push_back({text, box, -1});
    }

    const ConverseTask& task_;
    const LineFigure& f_;
    const bool parallel_;
    RecordingSurface rec_;
    OccupiedSpace space_;
    std::vector<std::string> texts_;
    int largest_ = 0;
    std::array<std::array<Vec, 2>, 2> points_{}; // [line][ray]
    Layout layout_;
    TPoint z_;
    std::array<std::array<Vec, 2>, 2> lineEnds_{};
    ConverseScene scene_;
};

} // namespace

ConverseScene drawConverseTask(const ConverseTask& task, const PixelRect& area,
                               DrawingSurface& measuring, const std::string& separator) {
    return ConverseDrawer(task, area, measuring, separator).draw();
}

std::string presentConverse(const ConverseTask& task, const PixelRect& area,
                            const WindowSizes& window, const DrawingTarget& target) {
    clearDrawing(target.surface, window);
    DrawingSurface& surface = target.surface;
    // The question in its two short lines, each broken again where it is
    // wider than the area (a phone's, in the page's font).
    const int margin = surface.scaled(8);
    int below = margin;
    const std::string lines = converseQuestionLines(task);
    for (std::size_t start = 0; start <= lines.size();) {
        const std::size_t end = std::min(lines.find('\n', start), lines.size());
        for (const std::string& line :
             storyLines(surface, lines.substr(start, end - start), area.w - 2 * margin)) {
            surface.textOut(area.x + margin, area.y + below, line);
            below += surface.textHeight(line);
        }
        start = end + 1;
    }
    below += surface.scaled(4);
    const PixelRect rest{area.x, area.y + below, area.w, area.h - below};
    drawCalls(drawConverseTask(task, rest, surface, target.separator).calls, surface);
    return converseSolutionLine(task, target.separator);
}

} // namespace strahlen

#include "exercise/draw/presentation.h"
#include "exercise/draw/sheet_figure.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_kinds.h"
#include "exercise/task/task_number.h"
#include "figure/number_text.h"
#include "platform/recording_surface.h"
#include "support/draws.h"
#include "support/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace strahlen {
namespace {

using Kind = SurfaceOp::Kind;

struct Drawn {
    SheetFigure sheet;
    std::vector<SurfaceOp> ops;
};

// The window's pass of a figure on a recording surface, its texts and solution.
struct WindowPass {
    std::vector<SurfaceOp> texts;
    std::string loesung;
};

WindowPass windowPass(const TTriangle& figure, const PixelRect& visible, const TextMetric& metric) {
    RecordingSurface surface(metric);
    WindowPass pass;
    const PixelRect fit = sheetFitBox(visible);
    drawTask(std::make_unique<TTriangle>(figure), FitBox{fit.w, fit.h}, {surface, ","},
             pass.loesung);
    for (const SurfaceOp& op : surface.ops())
        if (op.kind == Kind::Text)
            pass.texts.push_back(op);
    return pass;
}

Drawn sheetPass(const TTriangle& figure, const PixelRect& visible, const TextMetric& metric) {
    RecordingSurface surface(metric);
    Drawn d;
    d.sheet = drawSheetFigure(Solution(figure), visible, {surface, ","});
    d.ops = surface.ops();
    return d;
}

bool anyOverlap(const std::vector<PixelRect>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (overlaps(boxes[i], boxes[j]))
                return true;
    return false;
}

// The points' markers and the arrows on the parallels (the three-point
// polylines after the last marker), as boxes.
std::vector<PixelRect> marksOf(const std::vector<SurfaceOp>& ops) {
    std::vector<PixelRect> marks, arrows;
    for (const SurfaceOp& op : ops)
        if (op.kind == Kind::Rectangle) {
            marks.push_back({op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1});
            arrows.clear();
        } else if (op.kind == Kind::Polyline && op.points.size() == 3) {
            int x1 = op.points[0].x, y1 = op.points[0].y, x2 = x1, y2 = y1;
            for (const TPoint& p : op.points) {
                x1 = std::min(x1, p.x);
                y1 = std::min(y1, p.y);
                x2 = std::max(x2, p.x);
                y2 = std::max(y2, p.y);
            }
            arrows.push_back({x1, y1, x2 - x1 + 1, y2 - y1 + 1});
        }
    marks.insert(marks.end(), arrows.begin(), arrows.end());
    return marks;
}

// How far the box lies from the segment from a to b (0 where it touches it).
double distance(const PixelRect& box, TPoint a, TPoint b) {
    double best = 1e9;
    for (int i = 0; i <= 200; ++i) {
        const double x = a.x + 0.5 + (b.x - a.x) * i / 200.0,
                     y = a.y + 0.5 + (b.y - a.y) * i / 200.0;
        const double dx = std::max({box.x - x, 0.0, x - (box.x + box.w)});
        const double dy = std::max({box.y - y, 0.0, y - (box.y + box.h)});
        best = std::min(best, std::hypot(dx, dy));
    }
    return best;
}

bool inside(const PixelRect& b, const PixelRect& area) {
    return b.x >= area.x && b.y >= area.y && b.x + b.w <= area.x + area.w &&
           b.y + b.h <= area.y + area.h;
}

// Cells of a sheet with two, four and six exercises to a page.
struct Cell {
    const char* name;
    PixelRect visible;
};
const Cell kCells[] = {
    {"two to a page", {30, 40, 680, 380}},
    {"four to a page", {30, 40, 337, 300}},
    {"six to a page", {30, 40, 337, 246}},
};

TEST(SheetFigure, NoTwoTextsOverlapOverThousandsOfFiguresAndEveryTextStaysInItsCell) {
    const FixedTextMetric metric;
    std::array<bool, kTaskTypeCount> all{};
    all.fill(true);
    const TaskSelection selection{auswahl(all), true};
    int windowOverlaps = 0, figures = 0;
    for (const Cell& cell : kCells) {
        ProgramRandom random(2026);
        for (int n = 0; n < 1200; ++n, ++figures) {
            const auto figure = generateTask(selection, random);
            const WindowPass window = windowPass(*figure, cell.visible, metric);
            const Drawn drawn = sheetPass(*figure, cell.visible, metric);
            SCOPED_TRACE(std::string(cell.name) + ", figure " + std::to_string(n + 1));

            std::vector<PixelRect> before;
            for (const SurfaceOp& op : window.texts)
                before.push_back({op.x1, op.y1, op.w, op.h});
            windowOverlaps += anyOverlap(before);

            // Every text as drawn: the labels of the window, then the names.
            std::vector<PixelRect> boxes;
            std::vector<std::string> labels, drawnTexts;
            for (const SurfaceOp& op : drawn.ops)
                if (op.kind == Kind::Text) {
                    boxes.push_back({op.x1, op.y1, op.w, op.h});
                    drawnTexts.push_back(op.text);
                }
            ASSERT_EQ(drawn.sheet.texts.size(), boxes.size());
            const int names = 1 + figure->nbeam * figure->nfactor;
            ASSERT_EQ(boxes.size(), window.texts.size() + static_cast<std::size_t>(names));
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const PlacedText& t = drawn.sheet.texts[i];
                EXPECT_EQ(t.box, boxes[i]);
                EXPECT_EQ(t.text, drawnTexts[i]);
                EXPECT_TRUE(inside(t.box, cell.visible)) << t.text;
                if (i < window.texts.size()) {
                    const SurfaceOp& w = window.texts[i];
                    EXPECT_EQ(t.text, w.text);
                    // Moved or not, a label stays at its own segment, or
                    // near it with a leader.
                    EXPECT_LE(distance(t.box, t.from, t.to), t.leader ? 70 : 5) << t.text;
                    const TPoint shift = drawn.sheet.shift;
                    EXPECT_EQ(t.moved,
                              t.box != (PixelRect{w.x1 + shift.x, w.y1 + shift.y, w.w, w.h}));
                } else {
                    EXPECT_EQ(t.kind, PlacedText::Kind::PointName);
                    EXPECT_LE(distance(t.box, t.from, t.from), 25) << t.text;
                }
            }
            ASSERT_FALSE(anyOverlap(boxes));
            for (const PixelRect& mark : marksOf(drawn.ops))
                for (const PixelRect& text : boxes)
                    ASSERT_FALSE(overlaps(text, mark))
                        << "text at " << text.x << "," << text.y << " over a marker or an arrow";
            EXPECT_EQ(drawn.sheet.loesung, window.loesung);
        }
    }
    // The window's own places do collide in a few per cent of these figures.
    EXPECT_GT(windowOverlaps, figures / 100);
}

TEST(SheetFigure, LabelsThatAreFreeKeepTheWindowsPlaceAndEveryPointIsNamed) {
    const FixedTextMetric metric;
    // Type 2, both sides allowed: sides 15, 18, 20, ratio 1/4, "a" on the
    // parallel at 1/4, "b" on ray 1 from 1/4 to 1, turned by 90 degrees.
    testing::Script script(testing::kWorkedExample);
    const TaskSelection selection{auswahl({false, false, true, false, false}), true};
    const auto figure = generateTask(selection, script.random());
    const PixelRect visible{0, 0, 600, 500};
    const WindowPass window = windowPass(*figure, visible, metric);
    const Drawn drawn = sheetPass(*figure, visible, metric);

    // The whole figure moves into the middle of the fit box; each label moves
    // with it.
    ASSERT_EQ(window.texts.size(), 6u);
    const auto [dx, dy] = drawn.sheet.shift;
    EXPECT_GT(dx, 30); // the figure is higher than wide, so it moves right
    for (std::size_t i = 0; i < window.texts.size(); ++i) {
        const PlacedText& t = drawn.sheet.texts[i];
        EXPECT_FALSE(t.moved) << t.text;
        EXPECT_EQ(t.box, (PixelRect{window.texts[i].x1 + dx, window.texts[i].y1 + dy,
                                    window.texts[i].w, window.texts[i].h}));
    }
    std::vector<std::string> names;
    for (std::size_t i = window.texts.size(); i < drawn.sheet.texts.size(); ++i)
        names.push_back(drawn.sheet.texts[i].text);
    EXPECT_EQ(names, (std::vector<std::string>{"Z", "A", "B", "A'", "B'"}));
    EXPECT_EQ(drawn.sheet.loesung, "b=45; a=20; ");

    // The two parallels carry one arrow each: three-point polylines drawn
    // after the figure's lines and markers, pointing the same way.
    std::vector<std::vector<TPoint>> arrows;
    for (const SurfaceOp& op : drawn.ops)
        if (op.kind == Kind::Rectangle)
            arrows.clear(); // what came before the last marker is the figure
        else if (op.kind == Kind::Polyline && op.points.size() == 3)
            arrows.push_back(op.points);
    ASSERT_EQ(arrows.size(), 2u);
    const auto direction = [](const std::vector<TPoint>& a) {
        // from the middle of the arrow's open end to its tip
        return std::pair{2 * a[1].x - a[0].x - a[2].x, 2 * a[1].y - a[0].y - a[2].y};
    };
    const auto [x0, y0] = direction(arrows[0]);
    const auto [x1, y1] = direction(arrows[1]);
    EXPECT_GT(x0 * x1 + y0 * y1, 0);
}

TEST(SheetFigure, ThreeRaysMarkTheSecondFamilyOfPiecesWithDoubleArrows) {
    const FixedTextMetric metric;
    ProgramRandom random(11);
    const TaskSelection selection{auswahl({false, false, false, false, true}), false};
    const auto figure = generateTask(selection, random);
    const Drawn drawn = sheetPass(*figure, {0, 0, 600, 500}, metric);
    int arrows = 0;
    for (const SurfaceOp& op : drawn.ops)
        if (op.kind == Kind::Rectangle)
            arrows = 0; // the parallels through three rays are polylines of three points too
        else
            arrows += op.kind == Kind::Polyline && op.points.size() == 3;
    // Two parallels, each of two pieces: one arrow on the first, two on the second.
    EXPECT_EQ(arrows, 2 * (1 + 2));
}

// Where two of the drawn lines cross (not where one ends on another or a
// polyline bends), in pixel-centre coordinates.
std::vector<Vec> crossingsOf(const std::vector<SurfaceOp>& ops, TPoint shift) {
    std::vector<std::pair<Vec, Vec>> lines;
    for (const SurfaceOp& op : ops)
        if (op.kind == Kind::Polyline)
            for (std::size_t k = 1; k < op.points.size(); ++k) {
                const TPoint a = op.points[k - 1], b = op.points[k];
                lines.emplace_back(Vec{a.x + shift.x + 0.5, a.y + shift.y + 0.5},
                                   Vec{b.x + shift.x + 0.5, b.y + shift.y + 0.5});
            }
    const auto side = [](Vec p, Vec q, Vec r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    std::vector<Vec> out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const auto [a, b] = lines[i];
            const auto [c, d] = lines[j];
            const double d1 = side(a, b, c), d2 = side(a, b, d);
            const double d3 = side(c, d, a), d4 = side(c, d, b);
            if (d1 * d2 < 0 && d3 * d4 < 0)
                out.push_back(a + (b - a) * (d3 / (d3 - d4)));
        }
    return out;
}

// No label stands on a place where two lines cross, the lines of a word
// problem's sketch among them: the reported river ("a" on the crossing of
// the width with a wave, six to a page), then figures of every type and kind
// in every size of cell.
TEST(SheetFigure, NoLabelStandsOnALineCrossing) {
    const FixedTextMetric metric;
    const auto check = [&](const TaskRecipe& recipe, const Cell& cell) {
        const auto figure = buildTask(recipe);
        const TaskKind* kind = kindOfType(recipe.type);
        const FigureSketch sketch = kind != nullptr ? kind->rules->sketch : nullptr;
        RecordingSurface surface(metric);
        const SheetFigure sheet =
            drawSheetFigure(Solution(*figure), cell.visible, {surface, ",", sketch});
        // The figure's and the sketch's lines as the pass records them.
        RecordingSurface measuring(metric);
        const PixelRect fit = sheetFitBox(cell.visible);
        std::string loesung;
        const Scene scene =
            recordTask(*figure, {FitBox{fit.w, fit.h}, {}, {}}, {measuring, ",", sketch}, loesung);
        const std::vector<Vec> crossings = crossingsOf(scene.calls, sheet.shift);
        for (const PlacedText& t : sheet.texts) {
            if (t.kind != PlacedText::Kind::Label)
                continue;
            for (const Vec p : crossings)
                EXPECT_FALSE(p.x > t.box.x - 0.5 && p.x < t.box.x + t.box.w + 0.5 &&
                             p.y > t.box.y - 0.5 && p.y < t.box.y + t.box.h + 0.5)
                    << taskNumber(recipe) << " in " << cell.name << ": \"" << t.text
                    << "\" on the crossing at " << p.x << "," << p.y;
        }
    };
    check(parseTaskNumber("Y000-004K-VVY"), kCells[2]);
    std::vector<std::int32_t> types{0, 1, 2, 3, 4};
    for (const TaskKind& k : taskKinds())
        if (onFigureModel(k))
            types.push_back(k.type);
    for (const std::int32_t type : types) {
        TaskSelection selection;
        selection.types.typen[1] = type;
        selection.types.anzahl = 1;
        ProgramRandom random(static_cast<std::uint64_t>(2718 + type));
        for (const Cell& cell : kCells)
            for (int n = 0; n < 150; ++n) {
                GeneratorTrace made;
                generateTask(selection, random, &made);
                check(made.recipe, cell);
            }
    }
}

// A word problem's upright thing (a stick, a tree, Max, a lamp) keeps its
// label beside it, near its middle: at its foot it would read as a length on
// the ground. Drawn with its sketch, as a sheet draws it, whose lines take
// the places beside the height: the trees whose label went down to the
// ground line, then many of both kinds in every size of cell.
TEST(SheetFigure, AHeightsLabelStandsBesideTheHeight) {
    const FixedTextMetric metric;
    int checked = 0;
    const auto check = [&](const TaskRecipe& recipe, const Cell& cell) {
        const auto figure = buildTask(recipe);
        RecordingSurface surface(metric);
        const SheetFigure sheet =
            drawSheetFigure(Solution(*figure), cell.visible,
                            {surface, ",", kindOfType(recipe.type)->rules->sketch});
        std::vector<std::string> heights;
        for (const GivenLength& g : storyOf(recipe, ",").given)
            if (g.segment.kind == Segment::Kind::Parallel)
                heights.push_back(numberText(Extended(g.value), ",") + " " +
                                  std::string(unitName(g.unit)));
        for (const PlacedText& t : sheet.texts) {
            if (t.kind != PlacedText::Kind::Label ||
                std::find(heights.begin(), heights.end(), t.text) == heights.end())
                continue;
            ++checked;
            if (t.leader)
                continue; // joined to the height's middle by its line
            // Where the label's centre falls along the height, from 0 at one
            // end to 1 at the other.
            const double dx = t.to.x - t.from.x, dy = t.to.y - t.from.y;
            const double cx = t.box.x + t.box.w / 2.0 - t.from.x;
            const double cy = t.box.y + t.box.h / 2.0 - t.from.y;
            const double along = (cx * dx + cy * dy) / (dx * dx + dy * dy);
            EXPECT_GE(along, 0.25) << taskNumber(recipe) << " " << t.text << " in " << cell.name;
            EXPECT_LE(along, 0.75) << taskNumber(recipe) << " " << t.text << " in " << cell.name;
        }
    };
    for (const auto& [number, cell] :
         {std::pair{"Y000-000M-T9C", kCells[1]}, std::pair{"Y000-000R-0YF", kCells[1]},
          std::pair{"Y000-000R-VS2", kCells[2]}})
        check(parseTaskNumber(number), cell);
    EXPECT_EQ(checked, 6); // the stick and the tree of each
    for (const char* name : {"baum", "laterne"}) {
        TaskSelection selection;
        selection.types.typen[1] = kindNamed(name)->type;
        selection.types.anzahl = 1;
        ProgramRandom random(29);
        checked = 0;
        for (const Cell& cell : kCells)
            for (int n = 0; n < 300; ++n) {
                GeneratorTrace made;
                generateTask(selection, random, &made);
                check(made.recipe, cell);
            }
        EXPECT_GT(checked, 900) << name;
    }
}

} // namespace
} // namespace strahlen

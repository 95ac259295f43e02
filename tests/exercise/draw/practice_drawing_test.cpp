#include "exercise/draw/practice_drawing.h"
#include "exercise/draw/presentation.h"
#include "exercise/draw/story_text.h"
#include "exercise/practice/practice.h"
#include "exercise/task/task_kinds.h"
#include "exercise/task/task_number.h"
#include "figure/geometry.h"
#include "platform/random_source.h"
#include "platform/recording_surface.h"
#include "support/surface.h"

#include "support/draws.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace strahlen {
namespace {

using Kind = SurfaceOp::Kind;

TEST(Scale, LengthsGrowWithHalvesToEvenAndNeverVanish) {
    FixedTextMetric metric;
    RecordingSurface s(metric);
    const struct {
        int percent, n, scaled;
    } rows[] = {{100, 1, 1}, {100, 2, 2}, {200, 1, 2}, {200, 2, 4}, {150, 1, 2},  {150, 3, 4},
                {125, 2, 2}, {125, 6, 8}, {50, 1, 1},  {50, 2, 1},  {300, 11, 33}};
    for (const auto& r : rows) {
        s.setScale(r.percent);
        EXPECT_EQ(s.scaled(r.n), r.scaled) << r.n << " at " << r.percent << " %";
    }
    s.setScale(200);
    EXPECT_EQ(s.textHeight("45"), 26); // 13 at 100 %
    EXPECT_EQ(s.textWidth("45"), 24);
}

TEST(Scale, MarkersAndLinesGrowAndTheClearingFrameStaysOutside) {
    FixedTextMetric metric;
    RecordingSurface s(metric);
    TTriangle t(10, &s);
    s.setScale(200);
    t.punkt({120, 70});
    clearDrawing(s, WindowSizes{601, 428, 33});
    ASSERT_EQ(s.ops().size(), 2u);
    const SurfaceOp& marker = s.ops()[0];
    EXPECT_EQ((std::vector{marker.x1, marker.y1, marker.x2, marker.y2}),
              (std::vector{116, 66, 125, 75})); // 9 by 9 instead of 5 by 5
    EXPECT_EQ(marker.lineWidth, 2);
    const SurfaceOp& clearing = s.ops()[1];
    EXPECT_EQ(clearing.lineWidth, 1);
    EXPECT_EQ(clearing.pen, Pen{});
    EXPECT_EQ(s.scale(), 200); // given back after the clearing
}

TaskRecipe workedExample() {
    ScriptedRandom script(testing::resultsOf(testing::kWorkedExample));
    std::array<bool, kTaskTypeCount> checked{};
    checked[kZweiStrahlenZweiPar] = true;
    GeneratorTrace trace;
    generateTask({auswahl(checked), true}, script, &trace);
    return trace.recipe;
}

class PracticeDrawing : public ::testing::Test {
protected:
    FixedTextMetric metric_;
    RecordingSurface surface_{metric_};
    PracticeTask task_{workedExample()};

    TTriangle figure() {
        auto t = buildTask(task_.recipe());
        return *t;
    }
};

TEST_F(PracticeDrawing, FigureIsCentredInItsArea) {
    presentPractice(figure(), 600, 400, {surface_, ","}, task_.solution(),
                    PracticeView{{}, {}, false});
    // The markers after the clearing rectangle, 5 by 5 around their points:
    // the points that fitto measured, now centred in 20..580 by 20..380.
    int minX = 600, maxX = 0, minY = 400, maxY = 0;
    for (std::size_t i = 1; i < surface_.ops().size(); ++i)
        if (const SurfaceOp& op = surface_.ops()[i]; op.kind == Kind::Rectangle) {
            minX = std::min(minX, op.x1 + 2);
            maxX = std::max(maxX, op.x2 - 3);
            minY = std::min(minY, op.y1 + 2);
            maxY = std::max(maxY, op.y2 - 3);
        }
    EXPECT_LE(std::abs((minX - 20) - (580 - maxX)), 1);
    EXPECT_LE(std::abs((minY - 20) - (380 - maxY)), 1);
    EXPECT_TRUE(minX == 20 || minY == 20) << "one direction is filled";
}

TEST_F(PracticeDrawing, HintSegmentsAreDrawnInColourTwiceAsThickUnderTheLabels) {
    const Hint hint = *task_.nextHint();
    const Step& step = task_.solution().steps()[hint.step];
    PracticeView view;
    view.used.assign(step.uses, step.uses + step.nuses);
    view.sought = {step.finds};
    surface_.setScale(150);
    const std::string loesung =
        presentPractice(figure(), 600, 400, {surface_, ","}, task_.solution(), view);
    EXPECT_EQ(loesung, "b=45; a=20; ");

    const auto& ops = surface_.ops();
    std::vector<SurfaceOp> used, sought;
    std::size_t firstText = ops.size(), lastHighlight = 0, firstUsed = ops.size(), lastSought = 0;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        if (ops[i].kind == Kind::Text)
            firstText = std::min(firstText, i);
        if (ops[i].pen.colour == kUsedColour) {
            used.push_back(ops[i]);
            firstUsed = std::min(firstUsed, i);
        }
        if (ops[i].pen.colour == kSoughtColour) {
            sought.push_back(ops[i]);
            lastSought = i;
        }
        if (ops[i].pen.colour != Pen{}.colour)
            lastHighlight = i;
    }
    ASSERT_EQ(used.size(), 2u); // ZB and BB'
    ASSERT_EQ(sought.size(), 1u);
    for (const SurfaceOp& op : used) {
        EXPECT_EQ(op.kind, Kind::Polyline);
        EXPECT_EQ(op.lineWidth, 4); // twice the 2 of a line at 150 %
    }
    EXPECT_EQ(sought[0].lineWidth, 6); // wider, beneath the used ones
    EXPECT_LT(lastSought, firstUsed);
    EXPECT_LT(lastHighlight, firstText); // the labels stay readable
    // ZB and BB' meet at B: one straight run from Z through B to B'.
    EXPECT_EQ(used[0].points[1], used[1].points[0]);
    EXPECT_EQ(used[0].points[0], sought[0].points[0]);
    EXPECT_EQ(used[1].points[1], sought[0].points[1]);
}

TEST_F(PracticeDrawing, PointNamesAreWrittenBesideEveryPoint) {
    presentPractice(figure(), 600, 400, {surface_, ","}, task_.solution(), PracticeView{});
    std::vector<std::string> texts = testing::textsOf(surface_);
    const std::vector<std::string> names(texts.end() - 5, texts.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A'", "B", "B'", "Z"}));
    surface_.clear();
    presentPractice(figure(), 600, 400, {surface_, ","}, task_.solution(),
                    PracticeView{{}, {}, false});
    EXPECT_EQ(testing::textsOf(surface_).size(), texts.size() - 5);
}

// The arrows of a drawing: the three-point polylines after its last marker.
std::vector<SurfaceOp> arrowsOf(const std::vector<SurfaceOp>& ops) {
    std::vector<SurfaceOp> arrows;
    for (const SurfaceOp& op : ops)
        if (op.kind == Kind::Rectangle)
            arrows.clear();
        else if (op.kind == Kind::Polyline && op.points.size() == 3)
            arrows.push_back(op);
    return arrows;
}

// The first task of the program's stream seeded with seed, of the checked types.
TaskRecipe generated(std::uint64_t seed, const std::array<bool, kTaskTypeCount>& checked,
                     bool bothSides) {
    ProgramRandom random(seed);
    GeneratorTrace trace;
    generateTask({auswahl(checked), bothSides}, random, &trace);
    return trace.recipe;
}

TaskRecipe recipeOfType(int type, std::uint64_t seed) {
    std::array<bool, kTaskTypeCount> checked{};
    checked[static_cast<std::size_t>(type)] = true;
    return generated(seed, checked, false);
}

// Tasks of every type, with the parallels on one side and on both.
TaskRecipe anyType(std::uint64_t seed) {
    std::array<bool, kTaskTypeCount> checked{};
    checked.fill(true);
    return generated(seed, checked, seed % 2 == 0);
}

// A task drawn in practice mode (600 x 400), and as the page draws it without a
// hint in an area of width by height, beside the window's drawing for a window
// of that area (40 pixels higher, no panel), moved as the page's first marker
// moved.
struct Drawings {
    std::vector<SurfaceOp> practice, window, page;
    std::string windowLine, pageLine;
};

Drawings drawings(const TaskRecipe& recipe, int width = 601, int height = 388) {
    FixedTextMetric metric;
    RecordingSurface surface(metric);
    const PracticeTask task(recipe);
    Drawings d;
    presentPractice(*buildTask(recipe), 600, 400, {surface, ","}, task.solution(), PracticeView{});
    d.practice = surface.take();
    presentCentredTask(*buildTask(recipe), width, height, {surface, ","}, d.pageLine);
    d.page = surface.take();
    presentTask(buildTask(recipe), WindowSizes{width, height + 40, 0}, {surface, ","},
                d.windowLine);
    const std::vector<SurfaceOp> window = surface.take();
    TPoint moved;
    for (std::size_t i = 1; i < window.size(); ++i)
        if (window[i].kind == Kind::Rectangle) {
            moved = {d.page.at(i).x1 - window[i].x1, d.page.at(i).y1 - window[i].y1};
            break;
        }
    drawCalls(std::span(window).first(1), surface);
    drawCalls(std::span(window).subspan(1), surface, moved);
    d.window = surface.take();
    return d;
}

TEST(ParallelArrows, ThreeRaysInPracticeAndOnThePageAreMarkedAsOnTheSheet) {
    const Drawings d = drawings(recipeOfType(kDreiStrahlenZweiPar, 11));
    // Two parallels, each of two pieces: one arrow on the first, two on the
    // second, all of a family pointing the same way.
    const std::vector<SurfaceOp> practice = arrowsOf(d.practice);
    ASSERT_EQ(practice.size(), 2u * (1 + 2));
    const auto direction = [](const SurfaceOp& a) {
        // from the middle of the arrow's open end to its tip
        const auto& p = a.points;
        return std::pair{2 * p[1].x - p[0].x - p[2].x, 2 * p[1].y - p[0].y - p[2].y};
    };
    const auto [x0, y0] = direction(practice[0]);
    const auto [x1, y1] = direction(practice[3]);
    EXPECT_GT(x0 * x1 + y0 * y1, 0);
    for (const SurfaceOp& a : practice)
        EXPECT_EQ(a.pen, Pen{});

    // The page's drawing without a hint: the window's calls moved alike, the
    // arrows after them.
    EXPECT_EQ(d.pageLine, d.windowLine);
    ASSERT_EQ(d.page.size(), d.window.size() + 6);
    EXPECT_TRUE(std::equal(d.window.begin(), d.window.end(), d.page.begin()));
    for (std::size_t i = d.window.size(); i < d.page.size(); ++i)
        EXPECT_EQ(d.page[i].points.size(), 3u);
}

TEST(ParallelArrows, GrowWithTheScale) {
    FixedTextMetric metric;
    RecordingSurface surface(metric);
    const PracticeTask task(recipeOfType(kDreiStrahlenZweiPar, 11));
    const auto tipToEnd = [&](int scale) {
        surface.clear();
        surface.setScale(scale);
        presentPractice(*buildTask(task.recipe()), 1200, 800, {surface, ","}, task.solution(),
                        PracticeView{});
        const std::vector<SurfaceOp> arrows = arrowsOf(surface.ops());
        EXPECT_FALSE(arrows.empty()) << scale << " %";
        const auto& p = arrows.at(0).points;
        EXPECT_EQ(arrows[0].lineWidth, surface.lineWidth());
        return std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
    };
    // From the tip to an open end: 4 along the piece and 3 across on a sheet,
    // half as much again on the screen, times the scale; each end rounded to
    // its pixel.
    for (int scale : {100, 200, 300})
        EXPECT_NEAR(tipToEnd(scale), 1.5 * 5 * scale / 100.0, 1.5) << scale << " %";
}

PixelRect boxOf(const SurfaceOp& text) {
    return {text.x1, text.y1, text.w, text.h};
}

// Where the page's calls are not the window's: each call must be the same,
// but for a label that ran into a label before it in the window's drawing,
// which the page writes elsewhere, clear of those before it.
std::vector<std::size_t> differingCalls(const std::vector<SurfaceOp>& window,
                                        const std::vector<SurfaceOp>& page) {
    std::vector<std::size_t> out;
    std::vector<PixelRect> before;
    for (std::size_t i = 0; i < window.size() && i < page.size(); ++i) {
        const SurfaceOp& w = window[i];
        const SurfaceOp& p = page[i];
        if (w.kind == Kind::Text && p.kind == Kind::Text && w.text == p.text && w.w == p.w &&
            w.h == p.h) {
            const auto meets = [&](const PixelRect& b) {
                return std::any_of(before.begin(), before.end(),
                                   [&](const PixelRect& o) { return overlaps(b, o); });
            };
            if (!(w == p) && (!meets(boxOf(w)) || meets(boxOf(p))))
                out.push_back(i);
            before.push_back(boxOf(p));
        } else if (!(w == p)) {
            out.push_back(i);
        }
    }
    return out;
}

// The page's drawing without a hint is the window's, every call but the
// clearing one moved by one shift that puts the points' markers in the middle
// of the area: in any area, of a phone, of full HD, an odd one. A label that
// the small area crowds onto another moves.
TEST(PageDrawing, IsTheWindowsCentredInTheArea) {
    const struct {
        int width, height;
    } areas[] = {{601, 388}, {360, 300}, {1920, 1000}, {517, 733}};
    for (const auto& area : areas)
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            const Drawings d = drawings(anyType(seed), area.width, area.height);
            const std::string at = std::to_string(area.width) + "x" + std::to_string(area.height) +
                                   ", seed " + std::to_string(seed);
            EXPECT_EQ(d.pageLine, d.windowLine) << at;
            ASSERT_GE(d.page.size(), d.window.size()) << at;
            EXPECT_EQ(differingCalls(d.window, d.page), std::vector<std::size_t>{}) << at;
            int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
            for (std::size_t i = 1; i < d.page.size(); ++i)
                if (d.page[i].kind == Kind::Rectangle) {
                    left = std::min(left, d.page[i].x1);
                    top = std::min(top, d.page[i].y1);
                    right = std::max(right, d.page[i].x2);
                    bottom = std::max(bottom, d.page[i].y2);
                }
            EXPECT_LE(std::abs(left - (area.width - right)), 1) << at;
            EXPECT_LE(std::abs(top - (area.height - bottom)), 1) << at;
        }
}

TEST(ParallelArrows, TwoRaysGoWithout) {
    for (int type :
         {kErsterStrahlensatz, kZweiterStrahlensatz, kZweiStrahlenZweiPar, kZweiStrahlenDreiPar}) {
        const Drawings d = drawings(recipeOfType(type, 5));
        EXPECT_EQ(arrowsOf(d.practice).size(), 0u) << type;
        EXPECT_EQ(d.page, d.window) << type;
    }
}

// About the page's label font (15 pixels of Liberation Sans), rounded up: a
// digit is 8.3 pixels wide, "B'" 12.9, a text 17 high.
class PageLikeMetric final : public TextMetric {
public:
    int width(const std::string& text) const override { return 9 * fixed_.width(text) / 6; }
    int height(const std::string&) const override { return 17; }

private:
    FixedTextMetric fixed_;
};

bool meets(const SurfaceOp& text, const SurfaceOp& other) {
    return text.x1 < other.x1 + other.w && other.x1 < text.x1 + text.w &&
           text.y1 < other.y1 + other.h && other.y1 < text.y1 + text.h;
}

// What is wrong with the texts of the task's practice drawing, each with where
// it stands: a text that leaves the width by height area, a point name on a
// line or an arrow or over a label, an arrow over a label.
std::vector<std::string> misplacedTexts(const PracticeTask& task, int width, int height, int scale,
                                        const TextMetric& metric = FixedTextMetric{}) {
    RecordingSurface surface(metric);
    surface.setScale(scale);
    const auto draw = [&](bool names) {
        surface.clear();
        presentPractice(*buildTask(task.recipe()), width, height, {surface, ","}, task.solution(),
                        PracticeView{{}, {}, names});
        return surface.ops();
    };
    const std::size_t withoutNames = draw(false).size();
    const std::vector<SurfaceOp> ops = draw(true);
    std::size_t lastMarker = 0;
    for (std::size_t i = 0; i < withoutNames; ++i)
        if (ops[i].kind == Kind::Rectangle)
            lastMarker = i;
    const std::string in = " in " + std::to_string(width) + "x" + std::to_string(height) + " at " +
                           std::to_string(scale) + " %";
    std::vector<std::string> out;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        const SurfaceOp& text = ops[i];
        const std::string where =
            text.text + " at " + std::to_string(text.x1) + "," + std::to_string(text.y1) + in;
        if (text.kind == Kind::Polyline && i > lastMarker) // an arrow, drawn before the labels
            for (std::size_t j = i + 1; j < withoutNames; ++j)
                for (const TPoint p : text.points)
                    if (ops[j].kind == Kind::Text && p.x >= ops[j].x1 &&
                        p.x < ops[j].x1 + ops[j].w && p.y >= ops[j].y1 &&
                        p.y < ops[j].y1 + ops[j].h)
                        out.push_back("an arrow over " + ops[j].text + in);
        if (text.kind != Kind::Text)
            continue;
        if (text.x1 < 0 || text.y1 < 0 || text.x1 + text.w > width || text.y1 + text.h > height)
            out.push_back(where + ": outside");
        if (i < withoutNames)
            continue; // a label, at the window's place
        for (std::size_t j = 0; j < withoutNames; ++j) {
            if (ops[j].kind == Kind::Text && meets(text, ops[j]))
                out.push_back(where + ": over " + ops[j].text);
            if (ops[j].kind == Kind::Polyline)
                for (std::size_t k = 1; k < ops[j].points.size(); ++k)
                    if (const TPoint a = ops[j].points[k - 1], b = ops[j].points[k];
                        meetsBox(Vec{static_cast<double>(a.x), static_cast<double>(a.y)},
                                 Vec{static_cast<double>(b.x), static_cast<double>(b.y)}, text.x1,
                                 text.y1, text.x1 + text.w, text.y1 + text.h))
                        out.push_back(where + (j > lastMarker ? ": on an arrow" : ": on a line"));
        }
    }
    return out;
}

struct NamesCase {
    const char* number;
    int width, height, scale;
};

class PointNamePlacement : public ::testing::TestWithParam<NamesCase> {};

TEST_P(PointNamePlacement, NamesStayInsideTheAreaAndOffTheLines) {
    const NamesCase c = GetParam();
    EXPECT_EQ(misplacedTexts(PracticeTask(parseTaskNumber(c.number)), c.width, c.height, c.scale),
              std::vector<std::string>{});
}

TEST(PointNamePlacement, GeneratedTasksOfEveryTypeAtEveryScale) {
    std::vector<std::string> misplaced;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const PracticeTask task(anyType(seed));
        for (int scale : {50, 100, 150, 200, 300})
            for (const auto& [width, height] : {std::pair{600, 400}, std::pair{1340, 1000}})
                for (const std::string& m : misplacedTexts(task, width, height, scale))
                    misplaced.push_back(taskNumber(task.recipe()) + ": " + m);
    }
    EXPECT_EQ(misplaced, std::vector<std::string>{});
}

// The page's drawing on a phone of 360 by 740 CSS pixels, held upright and
// across (its drawing area is 260 high below the controls), in the page's
// label font.
TEST(PointNamePlacement, GeneratedTasksOfEveryTypeOnAPhone) {
    const PageLikeMetric metric;
    std::vector<std::string> misplaced;
    for (std::uint64_t seed = 1; seed <= 600; ++seed) {
        const PracticeTask task(anyType(seed));
        for (const auto& [width, height] : {std::pair{360, 260}, std::pair{740, 260}})
            for (const std::string& m : misplacedTexts(task, width, height, 100, metric))
                misplaced.push_back(taskNumber(task.recipe()) + ": " + m);
    }
    EXPECT_EQ(misplaced, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(TasksAndScales, PointNamePlacement,
                         ::testing::Values(NamesCase{"0006-PXY1-Q3", 600, 400, 100},
                                           NamesCase{"0007-6MF6-R4", 600, 400, 100},
                                           NamesCase{"0001-6T4J-8F", 1340, 1000, 175},
                                           NamesCase{"000H-ATKK-YA", 1340, 1000, 300},
                                           NamesCase{"000H-ATKK-YA", 600, 400, 300},
                                           NamesCase{"2QP8-F07Y-XB", 800, 500, 200}),
                         [](const ::testing::TestParamInfo<NamesCase>& info) {
                             std::string name = info.param.number;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height) + "_at_" +
                                    std::to_string(info.param.scale);
                         });

// A word problem's sketch reaches past its figure (the sun beyond the tree,
// the lamp): in practice it never reaches the story above it, at a window's
// size and a phone's.
TEST(WordProblemPractice, SketchesNeverReachTheStory) {
    FixedTextMetric metric;
    RecordingSurface surface(metric);
    for (const TaskKind& kind : taskKinds()) {
        if (!onFigureModel(kind))
            continue;
        TaskSelection selection;
        selection.types.typen[1] = kind.type;
        selection.types.anzahl = 1;
        ProgramRandom random(static_cast<std::uint64_t>(kind.type));
        for (int n = 0; n < 100; ++n) {
            GeneratorTrace made;
            generateTask(selection, random, &made);
            const PracticeTask task(made.recipe);
            const std::string story = storyOf(made.recipe, ",").story;
            for (const auto& [w, h] : {std::pair{600, 400}, std::pair{360, 520}}) {
                presentPractice(*buildTask(made.recipe), w, h, {surface, ","}, task.solution(),
                                PracticeView{}, story);
                const std::vector<SurfaceOp> ops = surface.take();
                std::size_t i = 1; // after the clearing frame, the story's lines
                int storyEnd = 0;
                for (; i < ops.size() && ops[i].kind == Kind::Text; ++i)
                    storyEnd = std::max(storyEnd, ops[i].y1 + ops[i].h);
                ASSERT_GT(storyEnd, 0) << kind.name;
                for (; i < ops.size(); ++i) {
                    int y = ops[i].kind == Kind::Polyline ? INT_MAX
                            : ops[i].kind == Kind::Text   ? ops[i].y1
                                                          : std::min(ops[i].y1, ops[i].y2);
                    for (const TPoint& p : ops[i].points)
                        y = std::min(y, p.y);
                    EXPECT_GE(y, storyEnd) << kind.name << " " << taskNumber(made.recipe) << " at "
                                           << w << "x" << h << ", call " << i;
                }
            }
        }
    }
}

// Where the test's sketch writes a text of its own: over the first label.
PixelRect sketchTextAt;
void sketchWithAText(const TTriangle&, DrawingSurface& surface) {
    surface.textOut(sketchTextAt.x, sketchTextAt.y, "Sonne");
}

// A sketch's own text stays where the sketch wrote it, in practice and on the
// page; the label it covers moves off it and the points' names keep clear.
TEST(SketchTexts, StayAndTheLabelsAndNamesKeepOffThem) {
    FixedTextMetric metric;
    RecordingSurface surface(metric);
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const PracticeTask task(anyType(seed));
        const TTriangle figure = *buildTask(task.recipe());
        for (const bool page : {false, true}) {
            const WindowSizes window{360, 444 + 40, 0};
            const FitBox box{560, 360};
            const PassLayout layout = page ? PassLayout{windowBox(window), {}, window}
                                           : PassLayout{box, fitPixels(20, 20, box), {}};
            std::string line;
            const Scene plain = recordTask(figure, layout, {surface, ","}, line);
            ASSERT_FALSE(plain.labels.empty());
            sketchTextAt = plain.labels.front().box;
            surface.clear();
            const DrawingTarget target{surface, ",", sketchWithAText};
            if (page)
                presentCentredTask(figure, 360, 444, target, line, &task.solution());
            else
                presentPractice(figure, 600, 400, target, task.solution(), PracticeView{});
            std::vector<PixelRect> texts;
            TPoint at;
            for (const SurfaceOp& op : surface.ops())
                if (op.kind == Kind::Text) {
                    texts.push_back(boxOf(op));
                    if (op.text == "Sonne")
                        at = {op.x1, op.y1};
                }
            const std::string name = taskNumber(task.recipe()) + (page ? " on the page" : "");
            if (!page) {
                EXPECT_EQ(at, (TPoint{sketchTextAt.x, sketchTextAt.y})) << name;
            }
            for (std::size_t i = 0; i < texts.size(); ++i)
                for (std::size_t j = i + 1; j < texts.size(); ++j)
                    EXPECT_FALSE(overlaps(texts[i], texts[j]))
                        << name << ": texts " << i << ", " << j;
        }
    }
}

// A word problem's figure gives up height to its story only where its
// drawing would reach the story: a drawing that stays clear of it below is
// fitted into the whole room beneath the story, each of its markers where
// the pass puts it for that room.
TEST(WordProblemPractice, TheFigureFillsTheRoomBelowTheStory) {
    FixedTextMetric metric;
    RecordingSurface surface(metric);
    constexpr int kWidth = 600, kHeight = 400, kMargin = 20;
    const auto firstMarker = [](std::span<const SurfaceOp> ops) {
        return *std::find_if(ops.begin(), ops.end(),
                             [](const SurfaceOp& op) { return op.kind == Kind::Rectangle; });
    };
    int checked = 0;
    for (const TaskKind& kind : taskKinds()) {
        if (!onFigureModel(kind))
            continue;
        TaskSelection selection;
        selection.types.typen[1] = kind.type;
        selection.types.anzahl = 1;
        ProgramRandom random(static_cast<std::uint64_t>(kind.type) + 7);
        for (int n = 0; n < 40; ++n) {
            GeneratorTrace made;
            generateTask(selection, random, &made);
            const PracticeTask task(made.recipe);
            presentPractice(*buildTask(made.recipe), kWidth, kHeight, {surface, ","},
                            task.solution(), PracticeView{{}, {}, false},
                            storyOf(made.recipe, ",").story);
            const std::vector<SurfaceOp> ops = surface.take();
            std::size_t i = 1; // after the clearing frame, the story's lines
            int top = 0;
            for (; i < ops.size() && ops[i].kind == Kind::Text; ++i)
                top += ops[i].h + 2;
            int highest = INT_MAX;
            for (std::size_t k = i; k < ops.size(); ++k) {
                highest = std::min(highest, ops[k].kind == Kind::Polyline ? INT_MAX : ops[k].y1);
                for (const TPoint& p : ops[k].points)
                    highest = std::min(highest, p.y);
            }
            if (highest <= kMargin / 2 + top + 4 + 4)
                continue; // lowered, or close to it
            ++checked;
            const FitBox room{kWidth - 2 * kMargin, kHeight - 2 * kMargin - top};
            std::string line;
            const Scene whole = recordTask(*buildTask(made.recipe),
                                           {room, fitPixels(kMargin, kMargin + top, room), {}},
                                           {surface, ",", kind.rules->sketch}, line);
            EXPECT_EQ(firstMarker(std::span(ops).subspan(i)), firstMarker(whole.calls))
                << kind.name << " " << taskNumber(made.recipe);
        }
    }
    EXPECT_GT(checked, 40);
}

} // namespace
} // namespace strahlen
namespace strahlen {
namespace {

// The page names the points as practice mode does: the same names, each
// beside its own point's marker, clear of every other text.
TEST(PresentCentredTask, NamesThePointsAsPracticeModeDoes) {
    for (std::int32_t type = 0; type < kTaskTypeCount; ++type)
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            const TaskRecipe recipe = recipeOfType(type, seed);
            FixedTextMetric metric;
            RecordingSurface surface(metric);
            const PracticeTask task(recipe);
            presentPractice(*buildTask(recipe), 600, 400, {surface, ","}, task.solution(),
                            PracticeView{});
            const std::vector<SurfaceOp> practice = surface.take();
            std::string line;
            presentCentredTask(*buildTask(recipe), 619, 500, {surface, ","}, line,
                               &task.solution());
            const std::vector<SurfaceOp> page = surface.take();
            const auto names = [](const std::vector<SurfaceOp>& ops) {
                std::vector<SurfaceOp> out;
                for (const SurfaceOp& op : ops)
                    if (op.kind == Kind::Text &&
                        std::isupper(static_cast<unsigned char>(op.text[0])))
                        out.push_back(op);
                return out;
            };
            const std::vector<SurfaceOp> shown = names(page);
            std::vector<std::string> got, want;
            for (const SurfaceOp& n : shown)
                got.push_back(n.text);
            for (const SurfaceOp& n : names(practice))
                want.push_back(n.text);
            const std::string name =
                "type " + std::to_string(type) + ", seed " + std::to_string(seed);
            EXPECT_EQ(got, want) << name;
            std::vector<PixelRect> markers, texts;
            for (std::size_t i = 1; i < page.size(); ++i) {
                const SurfaceOp& op = page[i];
                if (op.kind == Kind::Rectangle)
                    markers.push_back({op.x1, op.y1, op.x2 - op.x1, op.y2 - op.y1});
                else if (op.kind == Kind::Text)
                    texts.push_back({op.x1, op.y1, op.w, op.h});
            }
            for (const SurfaceOp& n : shown) {
                const Vec c = centreOf(PixelRect{n.x1, n.y1, n.w, n.h});
                double nearest = 1e9;
                for (const PixelRect& m : markers)
                    nearest =
                        std::min(nearest, std::hypot(centreOf(m).x - c.x, centreOf(m).y - c.y));
                EXPECT_LT(nearest, 3.0 * n.h + 10)
                    << name << ": " << n.text << " far from any point";
            }
            for (std::size_t i = 0; i < texts.size(); ++i)
                for (std::size_t j = i + 1; j < texts.size(); ++j)
                    EXPECT_FALSE(overlaps(texts[i], texts[j]))
                        << name << ": texts " << i << ", " << j;
        }
}

} // namespace
} // namespace strahlen
namespace strahlen {
namespace {

// No two texts of practice mode's drawing run into each other: the lengths,
// the points' names and a word problem's story, for tasks of every type and
// kind, at a phone's size and a wide screen's.
TEST(PresentPractice, NoTwoTextsRunIntoEachOther) {
    std::vector<std::int32_t> types = {0, 1, 2, 3, 4};
    for (const TaskKind& k : taskKinds())
        if (onFigureModel(k))
            types.push_back(k.type);
    for (const auto& [width, height] : {std::pair{360, 444}, std::pair{619, 655}})
        for (std::int32_t type : types)
            for (std::uint64_t seed = 1; seed <= 60; ++seed) {
                ProgramRandom random(seed);
                GeneratorTrace trace;
                TaskSelection only;
                only.types.typen[1] = type;
                only.types.anzahl = 1;
                generateTask(only, random, &trace);
                FixedTextMetric metric;
                RecordingSurface surface(metric);
                const PracticeTask task(trace.recipe);
                presentPractice(*buildTask(trace.recipe), width, height, {surface, ","},
                                task.solution(), PracticeView{}, storyOf(trace.recipe, ",").story);
                std::vector<SurfaceOp> texts;
                for (const SurfaceOp& op : surface.ops())
                    if (op.kind == Kind::Text)
                        texts.push_back(op);
                for (std::size_t i = 0; i < texts.size(); ++i)
                    for (std::size_t j = i + 1; j < texts.size(); ++j)
                        EXPECT_FALSE(
                            overlaps(PixelRect{texts[i].x1, texts[i].y1, texts[i].w, texts[i].h},
                                     PixelRect{texts[j].x1, texts[j].y1, texts[j].w, texts[j].h}))
                            << taskNumber(trace.recipe) << " at " << width << " x " << height
                            << ": \"" << texts[i].text.substr(0, 20) << "\" and \""
                            << texts[j].text.substr(0, 20) << "\"";
            }
}

} // namespace
} // namespace strahlen

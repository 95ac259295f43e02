#include "exercise/practice.h"
#include "exercise/practice_drawing.h"
#include "exercise/presentation.h"
#include "exercise/task_number.h"
#include "figure/clipping.h"
#include "platform/random_source.h"
#include "platform/recording_surface.h"
#include "support/surface.h"

#include "support/draws.h"

#include <gtest/gtest.h>

#include <algorithm>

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
    TTriangle t = figure();
    t.fitto(560, 360);
    const TPoint before = t.pt[0];
    centreInBox(t, 560, 360);
    // The box fitto measured, now centred in 20..580 by 20..380.
    std::int32_t minX = t.pt[0].x, maxX = minX, minY = t.pt[0].y, maxY = minY;
    for (int k = 1; k <= t.nbeam; ++k) {
        for (const TPoint p : {t.pt[k], t.rayPoint(k, t.factor[0])}) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    EXPECT_LE(std::abs((minX - 20) - (580 - maxX)), 1);
    EXPECT_LE(std::abs((minY - 20) - (380 - maxY)), 1);
    EXPECT_NE(t.pt[0], before);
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

// The point names of the task's practice drawing that leave the width by
// height area or touch a line, each with where it stands.
std::vector<std::string> misplacedNames(const PracticeTask& task, int width, int height,
                                        int scale) {
    FixedTextMetric metric;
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
    std::vector<std::string> out;
    for (std::size_t i = withoutNames; i < ops.size(); ++i) {
        const SurfaceOp& name = ops[i];
        const std::string where = name.text + " at " + std::to_string(name.x1) + "," +
                                  std::to_string(name.y1) + " in " + std::to_string(width) + "x" +
                                  std::to_string(height) + " at " + std::to_string(scale) + " %";
        if (name.x1 < 0 || name.y1 < 0 || name.x1 + name.w > width || name.y1 + name.h > height)
            out.push_back(where + ": outside");
        for (std::size_t j = 0; j < withoutNames; ++j)
            if (ops[j].kind == Kind::Polyline)
                for (std::size_t k = 1; k < ops[j].points.size(); ++k)
                    if (const TPoint a = ops[j].points[k - 1], b = ops[j].points[k];
                        meetsBox<long double>(a.x, a.y, b.x, b.y, name.x1, name.y1,
                                              name.x1 + name.w, name.y1 + name.h))
                        out.push_back(where + ": on a line");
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
    EXPECT_EQ(misplacedNames(PracticeTask(parseTaskNumber(c.number)), c.width, c.height, c.scale),
              std::vector<std::string>{});
}

TEST(PointNamePlacement, GeneratedTasksOfEveryTypeAtEveryScale) {
    std::vector<std::string> misplaced;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        ProgramRandom random(seed);
        std::array<bool, kTaskTypeCount> checked{};
        checked.fill(true);
        GeneratorTrace trace;
        generateTask({auswahl(checked), seed % 2 == 0}, random, &trace);
        const PracticeTask task(trace.recipe);
        for (int scale : {50, 100, 150, 200, 300})
            for (const auto& [width, height] : {std::pair{600, 400}, std::pair{1340, 1000}})
                for (const std::string& m : misplacedNames(task, width, height, scale))
                    misplaced.push_back(taskNumber(trace.recipe) + ": " + m);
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

} // namespace
} // namespace strahlen

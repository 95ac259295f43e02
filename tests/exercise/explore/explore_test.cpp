#include "exercise/explore/explore.h"

#include "figure/number_text.h"

#include "exercise/practice/practice_session.h"
#include "exercise/solve/solver.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_kinds.h"
#include "exercise/task/task_number.h"
#include "platform/random_source.h"
#include "platform/recording_surface.h"
#include "support/surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace strahlen {
namespace {

using Kind = ExploreHandle::Kind;

// The index of the first handle of a kind (and index).
int handle(const Explorer& e, Kind kind, int index = 0) {
    const auto all = e.handles();
    for (int h = 0; h < static_cast<int>(all.size()); ++h)
        if (all[static_cast<std::size_t>(h)].kind == kind &&
            all[static_cast<std::size_t>(h)].index == index)
            return h;
    return -1;
}

// The ratio rows' texts and whether the panel calls them equal, for all groups.
void expectEqualRatios(const Explorer& e, const std::string& when) {
    for (const RatioGroup& g : e.ratios(",")) {
        EXPECT_TRUE(g.parallel) << when;
        for (const RatioRow& row : g.rows) {
            EXPECT_TRUE(row.equal) << when << ": " << row.text;
            // equal to the shown rounding as well
            EXPECT_EQ(row.text.substr(row.text.rfind('=')),
                      g.rows[0].text.substr(g.rows[0].text.rfind('=')))
                << when << ": " << row.text;
        }
    }
}

TaskRecipe recipeOf(std::int32_t type, std::uint64_t seed) {
    TaskSelection selection;
    selection.types.typen[1] = type;
    selection.types.anzahl = 1;
    ProgramRandom random(seed);
    GeneratorTrace trace;
    generateTask(selection, random, &trace);
    return trace.recipe;
}

TEST(Explore, TheNewFigureShowsTheRatiosOfTheTheorems) {
    Explorer e = Explorer::newFigure();
    e.setArea(800, 600);
    const auto groups = e.ratios(",");
    ASSERT_EQ(groups.size(), 1u);
    ASSERT_EQ(groups[0].rows.size(), 3u);
    EXPECT_EQ(groups[0].rows[0].text, "ZA' : ZA = 1,50");
    EXPECT_EQ(groups[0].rows[1].text, "ZB' : ZB = 1,50");
    EXPECT_EQ(groups[0].rows[2].text, "A'B' : AB = 1,50");
    EXPECT_EQ(groups[0].verdict, "AB und A'B' sind parallel: Die Verhältnisse sind gleich.");
    std::vector<std::string> names;
    for (const auto& h : e.handles())
        names.push_back(h.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Z verschieben", "Strahl durch A' verschieben",
                                        "Strahl durch B' verschieben", "Parallele AB verschieben",
                                        "Parallele A'B' verschieben"}));
}

// Scripted drags and keys on every handle of figures of every type: while
// nothing is loose, every group's ratios stay equal, by the model and in the
// two decimals shown.
TEST(Explore, RatiosStayEqualWhileTheLinesAreParallel) {
    std::vector<Explorer> figures{Explorer::newFigure()};
    for (std::int32_t type = 0; type < kTaskTypeCount; ++type)
        figures.push_back(Explorer::ofTask(recipeOf(type, 40 + static_cast<std::uint64_t>(type))));
    for (Explorer& e : figures) {
        e.setArea(1200, 900);
        const std::string what = e.source() ? "type " + std::to_string(e.source()->type) : "new";
        expectEqualRatios(e, what);
        int moves = 0;
        for (int h = 0; h < static_cast<int>(e.handles().size()); ++h) {
            for (ExploreKey k :
                 {ExploreKey::Up, ExploreKey::Right, ExploreKey::Down, ExploreKey::Left}) {
                moves += e.key(h, k, false);
                moves += e.key(h, k, true);
                expectEqualRatios(e, what + " key on " +
                                         e.handles()[static_cast<std::size_t>(h)].name);
            }
            const Vec at = e.handles()[static_cast<std::size_t>(h)].at;
            moves += e.drag(h, at + Vec{13, -7});
            moves += e.drag(h, at + Vec{-21, 17});
            expectEqualRatios(e,
                              what + " drag of " + e.handles()[static_cast<std::size_t>(h)].name);
        }
        EXPECT_GT(moves, 20) << what;
    }
}

TEST(Explore, KeysMoveByOneUnitOrTenWithShift) {
    Explorer e = Explorer::newFigure();
    e.setArea(1200, 900);
    const LineFigure before = e.figure();
    const int z = handle(e, Kind::Centre);
    ASSERT_TRUE(e.key(z, ExploreKey::Right, false));
    EXPECT_NEAR(e.figure().centre.x, before.centre.x + 1, 1e-12);
    ASSERT_TRUE(e.key(z, ExploreKey::Up, true));
    EXPECT_NEAR(e.figure().centre.y, before.centre.y - 10, 1e-12);
    // Z moved, the rays' ends stayed
    for (int k = 0; k < 2; ++k) {
        EXPECT_NEAR(e.figure().rayEnd(k).x, before.rayEnd(k).x, 1e-9);
        EXPECT_NEAR(e.figure().rayEnd(k).y, before.rayEnd(k).y, 1e-9);
    }

    Explorer r = Explorer::newFigure();
    r.setArea(1200, 900);
    const int ray = handle(r, Kind::RayEnd, 1);
    ASSERT_TRUE(r.key(ray, ExploreKey::Right, false));
    EXPECT_NEAR(r.figure().rays[1].angle, before.rays[1].angle + 1, 1e-9);
    ASSERT_TRUE(r.key(ray, ExploreKey::Up, true));
    EXPECT_NEAR(r.figure().rays[1].length, before.rays[1].length + 10, 1e-9);
    // the outer line still goes through the ray's end
    EXPECT_NEAR(r.figure().lines[1].cut1, r.figure().rays[1].length, 1e-9);

    Explorer l = Explorer::newFigure();
    l.setArea(1200, 900);
    ASSERT_TRUE(l.key(handle(l, Kind::Line, 0), ExploreKey::Down, false));
    EXPECT_NEAR(l.figure().lines[0].cut0, before.lines[0].cut0 - 1, 1e-12);
    ASSERT_TRUE(l.key(handle(l, Kind::Line, 0), ExploreKey::Down, true));
    EXPECT_EQ(l.ratios(",")[0].rows[0].text, "ZA' : ZA = 1,74"); // 120 : 69
    EXPECT_EQ(l.ratios(",")[0].rows[1].text, "ZB' : ZB = 1,74");
    // Left and Right turn only a loose line
    EXPECT_FALSE(l.key(handle(l, Kind::Line, 1), ExploreKey::Left, false));
}

TEST(Explore, MovesThatWouldFoldTheFigureAreRefused) {
    Explorer e = Explorer::newFigure();
    e.setArea(1200, 900);
    // ray 1 turned towards ray 0 stops 5° before it
    const int ray = handle(e, Kind::RayEnd, 1);
    int turns = 0;
    while (e.key(ray, ExploreKey::Left, false) && turns < 400)
        ++turns;
    EXPECT_EQ(turns, 40);
    EXPECT_NEAR(e.figure().rays[1].angle - e.figure().rays[0].angle, 5, 1e-9);
    // the inner line cannot pass the outer one, nor reach Z
    const int inner = handle(e, Kind::Line, 0);
    int steps = 0;
    while (e.key(inner, ExploreKey::Up, false))
        ++steps;
    EXPECT_EQ(steps, 39); // 119, and the outer line at 120
    steps = 0;
    while (e.key(inner, ExploreKey::Down, false))
        ++steps;
    EXPECT_EQ(steps, 117); // 2: at 1, it would cut ray 1 at 0.75
    EXPECT_NEAR(e.figure().lines[0].cut0, 2, 1e-9);
    // nothing leaves the area
    const int z = handle(e, Kind::Centre);
    while (e.key(z, ExploreKey::Left, true)) {
    }
    for (const auto& h : e.handles())
        EXPECT_GE(h.at.x, 0) << h.name;
    EXPECT_EQ(e.drag(z, {-50, 300}), false);
}

TEST(Explore, ALooseLineTurnsAndTheRatiosDiffer) {
    Explorer e = Explorer::newFigure();
    e.setArea(1200, 900);
    EXPECT_EQ(handle(e, Kind::LinePoint, 1), -1);
    e.setLoose(true);
    const int line = handle(e, Kind::Line, 1);
    EXPECT_EQ(e.handles()[static_cast<std::size_t>(line)].name, "Gerade A'B' verschieben");
    EXPECT_EQ(e.handles().back().name, "Punkt B' verschieben");
    // still parallel until it is turned
    expectEqualRatios(e, "loosened");
    ASSERT_TRUE(e.key(line, ExploreKey::Right, false));
    ASSERT_TRUE(e.key(line, ExploreKey::Right, false));
    EXPECT_NEAR(e.figure().turn(0, 1), 2, 1e-9);
    const auto groups = e.ratios(",");
    EXPECT_FALSE(groups[0].parallel);
    EXPECT_EQ(groups[0].rows[0].text, "ZA' : ZA = 1,50"); // turned about A'
    EXPECT_FALSE(groups[0].rows[1].equal);
    EXPECT_NE(groups[0].rows[1].text, groups[0].rows[0].text);
    EXPECT_EQ(groups[0].verdict,
              "AB und A'B' sind nicht parallel: Die Verhältnisse sind verschieden.");
    EXPECT_FALSE(e.practice().has_value());
    // moving B' alone turns it as well; turned back it is parallel again
    Explorer p = Explorer::newFigure();
    p.setArea(1200, 900);
    p.setLoose(true);
    const int point = handle(p, Kind::LinePoint, 1);
    ASSERT_TRUE(p.key(point, ExploreKey::Up, false));
    EXPECT_FALSE(p.ratios(",")[0].parallel);
    EXPECT_EQ(p.ratios(",")[0].rows[1].text, "ZB' : ZB = 1,52"); // 91 : 60
    ASSERT_TRUE(p.key(point, ExploreKey::Down, false));
    EXPECT_TRUE(p.ratios(",")[0].parallel);
    // tied again, it is parallel through its point on the first ray
    e.setLoose(false);
    expectEqualRatios(e, "tied again");
    EXPECT_NEAR(e.figure().lines[1].cut0, 120, 1e-9);
}

// Unchanged, a task's figure gives back the task itself, number and all. The
// lines of "3 Strahlen, 2 Parallelen" bend at the middle ray; explored, they
// run straight on, the third ray through C' as far beyond B' as before: the
// task comes back with that third ray.
// Unmoved, "Diese Figur üben" gives the task back as it was, of every type
// and kind (a word problem too); once moved, the figure is rounded anew.
TEST(Explore, AnUnchangedTaskIsPractisedAsItself) {
    std::vector<TaskRecipe> recipes;
    for (std::int32_t type = 0; type < kTaskTypeCount; ++type)
        for (std::uint64_t seed = 1; seed <= 30; ++seed)
            recipes.push_back(recipeOf(type, seed));
    for (const TaskKind& k : taskKinds())
        if (onFigureModel(k))
            for (std::uint64_t seed = 1; seed <= 5; ++seed) {
                ProgramRandom random(seed);
                GeneratorTrace trace;
                TaskSelection only;
                only.types.typen[1] = k.type;
                only.types.anzahl = 1;
                generateTask(only, random, &trace);
                recipes.push_back(trace.recipe);
            }
    for (const TaskRecipe& recipe : recipes) {
        Explorer e = Explorer::ofTask(recipe);
        e.setArea(800, 600);
        EXPECT_FALSE(e.moved());
        const auto again = e.practice();
        ASSERT_TRUE(again.has_value()) << taskNumber(recipe);
        EXPECT_EQ(*again, recipe) << taskNumber(recipe);
        // Any move counts, even one that is taken back.
        bool moved = false;
        for (int h = 0; h < static_cast<int>(e.handles().size()) && !moved; ++h)
            moved = e.key(h, ExploreKey::Up, false) && e.key(h, ExploreKey::Down, false);
        ASSERT_TRUE(moved) << taskNumber(recipe);
        EXPECT_TRUE(e.moved());
    }
}

// Opened from a task, the figure shows the task's numbers as the task writes
// them (units too) and its unknowns as their letters, until it is moved.
TEST(Explore, AnUnmovedTaskShowsItsOwnNumbers) {
    struct Case {
        const char* number;
        std::vector<std::string> shown, hidden;
    };
    const Case cases[] = {
        {"X000-H9Y1-VEC", {"95", "a"}, {"95,1", "57,1"}},
        {"Y000-000W-X08", {"33 m", "1,9 m"}, {"33,1", "1,91"}},
    };
    for (const Case& c : cases) {
        Explorer e = Explorer::ofTask(parseTaskNumber(c.number));
        e.setArea(800, 600);
        FixedTextMetric metric;
        RecordingSurface surface(metric);
        e.draw(surface, ",");
        const std::vector<std::string> texts = testing::textsOf(surface);
        const auto has = [&](const std::string& t) {
            return std::find(texts.begin(), texts.end(), t) != texts.end();
        };
        for (const std::string& t : c.shown)
            EXPECT_TRUE(has(t)) << c.number << ": " << t;
        for (const std::string& t : c.hidden)
            EXPECT_FALSE(has(t)) << c.number << ": " << t;
        ASSERT_TRUE(e.key(0, ExploreKey::Right, false));
        surface.take();
        e.draw(surface, ",");
        EXPECT_NE(testing::textsOf(surface), texts) << c.number << ": moved, its own lengths";
    }
}

// No point name lies under a handle's square, on a phone's area too.
TEST(Explore, NoHandleCoversAPointName) {
    for (std::int32_t type = 0; type < kTaskTypeCount; ++type)
        for (std::uint64_t seed = 1; seed <= 10; ++seed)
            for (const auto& [w, h] : {std::pair{360, 300}, std::pair{800, 600}}) {
                Explorer e = Explorer::ofTask(recipeOf(type, seed));
                e.setArea(w, h);
                FixedTextMetric metric;
                RecordingSurface surface(metric);
                e.draw(surface, ",");
                for (const SurfaceOp& op : surface.ops()) {
                    if (op.kind != SurfaceOp::Kind::Text ||
                        !std::isupper(static_cast<unsigned char>(op.text[0])))
                        continue;
                    for (const ExploreHandle& handle : e.handles()) {
                        const PixelRect grip{static_cast<int>(handle.at.x) - 6,
                                             static_cast<int>(handle.at.y) - 6, 13, 13};
                        EXPECT_FALSE(overlaps(PixelRect{op.x1, op.y1, op.w, op.h}, grip))
                            << type << " " << seed << " " << w << ": " << op.text << " under "
                            << handle.name;
                    }
                }
            }
}

// A word problem's figure true to scale has a small triangle at Z whose three
// lengths stood on each other and under Z's handle; no text of the figure
// covers another or a handle there.
TEST(Explore, NoTextCoversAnotherInAWordProblemsSmallTriangle) {
    for (const auto& [w, h] : {std::pair{360, 300}, std::pair{800, 600}}) {
        Explorer e = Explorer::ofTask(parseTaskNumber("Y000-000W-X08"));
        e.setArea(w, h);
        FixedTextMetric metric;
        RecordingSurface surface(metric);
        e.draw(surface, ",");
        std::vector<const SurfaceOp*> texts;
        for (const SurfaceOp& op : surface.ops())
            if (op.kind == SurfaceOp::Kind::Text)
                texts.push_back(&op);
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                EXPECT_FALSE(
                    overlaps(PixelRect{texts[i]->x1, texts[i]->y1, texts[i]->w, texts[i]->h},
                             PixelRect{texts[j]->x1, texts[j]->y1, texts[j]->w, texts[j]->h}))
                    << w << ": " << texts[i]->text << " and " << texts[j]->text;
        for (const SurfaceOp* text : texts)
            for (const ExploreHandle& handle : e.handles()) {
                const PixelRect grip{static_cast<int>(handle.at.x) - 6,
                                     static_cast<int>(handle.at.y) - 6, 13, 13};
                EXPECT_FALSE(overlaps(PixelRect{text->x1, text->y1, text->w, text->h}, grip))
                    << w << ": " << text->text << " under " << handle.name;
            }
    }
}

TEST(Explore, ADraggedFigureBecomesATaskOfWholeLengths) {
    // unchanged, the new figure is a task with a number: 2/3 as 4/6, ZA' = 6 · 20
    Explorer e = Explorer::newFigure();
    e.setArea(1200, 900);
    const auto numbered = e.practice();
    ASSERT_TRUE(numbered.has_value());
    EXPECT_EQ(numbered->type, kZweiStrahlenZweiPar);
    EXPECT_EQ((std::array{numbered->q, numbered->p, numbered->L1, numbered->L2, numbered->D1}),
              (std::array{6, 4, 20, 15, 14}));
    EXPECT_TRUE(hasTaskNumber(*numbered));

    // ray 1 shortened to 20: in thirds, ZB' = 21, which no task number holds
    const int ray = handle(e, Kind::RayEnd, 1);
    for (int i = 0; i < 7; ++i)
        ASSERT_TRUE(e.key(ray, ExploreKey::Down, true));
    const auto recipe = e.practice();
    ASSERT_TRUE(recipe.has_value());
    EXPECT_EQ((std::array{recipe->q, recipe->p, recipe->L1 * recipe->q, recipe->L2 * recipe->q}),
              (std::array{3, 2, 120, 21}));
    EXPECT_EQ(shownTaskNumber(*recipe), "ohne Nummer");
    const Solution sol(*buildTask(*recipe));
    EXPECT_TRUE(sol.complete());
    // practised and counted under its type, like any task
    PracticeSession session;
    session.open(*recipe);
    PracticeTask& task = *session.task();
    for (const auto& u : sol.unknowns())
        task.setAnswer(u.letter, numberText(u.exact, "."));
    task.check();
    EXPECT_TRUE(task.allRight());
    session.leave();
    EXPECT_EQ(session.statistics().session(kZweiStrahlenZweiPar).firstTry, 1);
}

TEST(Explore, TheDrawingWritesTheLengthsAsTheTasksDo) {
    Explorer e = Explorer::newFigure();
    e.setArea(800, 600);
    FixedTextMetric metric;
    RecordingSurface s(metric);
    e.draw(s, ",", 0);
    const auto texts = testing::textsOf(s);
    for (const char* t : {"80", "40", "60", "30", "Z", "A", "B'"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), t), texts.end()) << t;
    // AB, A'B' with three significant digits
    const double ab = *e.figure().piece(0, 0, 1);
    EXPECT_NE(std::find(texts.begin(), texts.end(), numberText(ab, ",")), texts.end());
    EXPECT_NE(numberText(ab, ",").find(','), std::string::npos);
    // the selected handle is drawn in a pen of its own
    const auto selected = std::count_if(s.ops().begin(), s.ops().end(),
                                        [](const SurfaceOp& op) { return op.pen.width == 2; });
    EXPECT_EQ(selected, 1);
}

TEST(Explore, RatioTextHasTwoDecimals) {
    const std::pair<double, const char*> cases[] = {
        {1.5, "1,50"}, {2, "2,00"}, {2.0 / 3, "0,67"}, {12.0 / 7, "1,71"}, {10.004, "10,00"}};
    for (const auto& [v, text] : cases)
        EXPECT_EQ(ratioText(v, ","), text) << v;
}

} // namespace
} // namespace strahlen

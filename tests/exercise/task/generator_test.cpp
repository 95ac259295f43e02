#include "exercise/task/task_generator.h"
#include "support/draws.h"

#include <gtest/gtest.h>

#include <set>

namespace strahlen {
namespace {

using testing::Draws;
using testing::Script;

TaskSelection only(std::int32_t type, bool bothSides) {
    std::array<bool, kTaskTypeCount> checked{};
    checked[static_cast<std::size_t>(type)] = true;
    return {auswahl(checked), bothSides};
}

using testing::kWorkedExample;

TEST(Generator, WorkedExample) {
    Script script(kWorkedExample);
    GeneratorTrace trace;
    auto t = generateTask(only(2, true), script.random(), &trace);
    EXPECT_EQ(script.taken(), kWorkedExample);
    EXPECT_EQ(script.remaining(), 0u);
    EXPECT_EQ(trace.recipe.type, 2);
    EXPECT_EQ(trace.recipe.angle, 90);

    EXPECT_EQ(t->nbeam, 2);
    EXPECT_EQ(t->beam[1], 60);
    EXPECT_EQ(t->beam[2], 72);
    EXPECT_EQ(t->dist[1], 80);
    EXPECT_EQ(t->nfactor, 2);
    EXPECT_EQ(t->factor[0], 0.0);
    EXPECT_EQ(t->factor[1], 0.25);
    EXPECT_EQ(t->factor[2], 1.0);
    EXPECT_EQ(t->lbl[1][3], 'a');
    EXPECT_EQ(t->lbl[2][1], 'b');

    // The built figure is the one before the turn; the result is it turned by 90.
    TTriangle expected(60, nullptr);
    expected.addbeam(72, 80);
    expected.addfactor(0.25);
    EXPECT_EQ(buildTask(trace.recipe, false)->pt, expected.pt);
    expected.turn(90);
    EXPECT_EQ(t->pt, expected.pt);
}

TEST(Generator, RejectedTriangleIsDrawnAgainWhole) {
    Draws draws{{1, 0}, {20, 0}, {20, 0}, {20, 10}}; // sides 10, 10, 20: degenerate
    draws.insert(draws.end(), kWorkedExample.begin() + 1, kWorkedExample.end());
    Script script(draws);
    auto t = generateTask(only(2, true), script.random());
    EXPECT_EQ(script.taken(), draws);
    EXPECT_EQ(t->beam[1], 60);
}

TEST(Generator, TriangleTestIsStrict) {
    const struct {
        std::int32_t L1, L2, D1;
        bool accepted;
    } cases[] = {{10, 10, 20, false}, {10, 29, 19, false}, {10, 10, 19, true},
                 {29, 10, 19, false}, {29, 29, 29, true},  {20, 10, 10, false}};
    for (const auto& c : cases) {
        // The candidate, then (if rejected) a good triangle 15, 18, 20.
        std::vector<std::int32_t> results{0, c.L1 - 10, c.L2 - 10, c.D1 - 10};
        if (!c.accepted)
            results.insert(results.end(), {5, 8, 10});
        results.insert(results.end(), {0, 0, 0, 0, 0}); // q=2, p=1, one unknown, angle
        Script script(results);
        auto t = generateTask(only(0, false), script.random());
        EXPECT_EQ(t->beam[1], (c.accepted ? c.L1 : 15) * 2) << c.L1 << ", " << c.L2 << ", " << c.D1;
        EXPECT_EQ(script.remaining(), 0u) << c.L1 << ", " << c.L2 << ", " << c.D1;
    }
}

TEST(Generator, ThirdRayIsRedrawnUntilItMakesATriangleWithRayTwo) {
    // L2 = 29; L3 = 10, D2 = 19 is rejected (10 + 19 = 29), L3 = 11, D2 = 19 accepted.
    const Draws draws{{1, 0},  {20, 19}, {20, 19}, {20, 19}, {5, 0},  {1, 0}, {20, 0},
                      {10, 9}, {20, 1},  {10, 9},  {5, 0},   {2, 0},  {5, 1}, {2, 1},
                      {5, 2},  {2, 0},   {5, 3},   {2, 1},   {360, 0}};
    Script script(draws);
    auto t = generateTask(only(4, false), script.random());
    EXPECT_EQ(script.taken(), draws);
    EXPECT_EQ(t->nbeam, 3);
    EXPECT_EQ(t->beam[3], 22);
    EXPECT_EQ(t->dist[2], 38);
}

TEST(Generator, SecondRatioMustLieMoreThanASeventhAway) {
    struct Case {
        std::int32_t p, q, p2, q2;
        bool accepted;
    };
    std::vector<Case> cases;
    for (auto [p2, q2] :
         {std::pair{1, 6}, {1, 5}, {1, 4}, {1, 3}, {2, 6}, {2, 3}, {4, 6}, {3, 4}, {4, 5}, {5, 6}})
        cases.push_back({1, 2, p2, q2, true});
    for (auto [p2, q2] : {std::pair{2, 5}, {3, 5}, {1, 2}, {2, 4}, {3, 6}})
        cases.push_back({1, 2, p2, q2, false});
    cases.push_back({1, 3, 1, 5, false}); // 2/15 apart
    cases.push_back({2, 5, 1, 4, true});  // 3/20 apart

    for (const Case& c : cases) {
        std::vector<std::int32_t> results{0, 5, 8, 10, c.q - 2, c.p - 1, c.q2 - 2, c.p2 - 1};
        if (!c.accepted)
            results.insert(results.end(), {4, 0}); // 1/6 lies far enough from all of them
        // Four unknowns on the diagonal-free cells, then the angle.
        results.insert(results.end(), {0, 0, 1, 1, 2, 2, 1, 0, 0});
        Script script(results);
        auto t = generateTask(only(3, false), script.random());
        const double second = c.accepted ? static_cast<double>(c.p2) / c.q2 : 1.0 / 6;
        bool found = false;
        for (int j = 0; j <= t->nfactor; ++j)
            found |= t->factor[j] == second;
        EXPECT_TRUE(found) << c.p << "/" << c.q << " then " << c.p2 << "/" << c.q2;
        EXPECT_EQ(script.remaining(), 0u) << c.p << "/" << c.q << " then " << c.p2 << "/" << c.q2;
    }
}

TEST(Generator, BothSidesFlagDecidesTheBoundTwoDraw) {
    { // not set: no draw with bound 2 before the unknowns
        Script script(std::vector<std::int32_t>{0, 5, 8, 10, 2, 0, 0, 0, 0});
        auto t = generateTask(only(0, false), script.random());
        EXPECT_EQ(script.taken()[6], (std::pair{2, 0})); // the first column draw of aufgabe
        EXPECT_EQ(t->factor[0], 0.0);
        EXPECT_EQ(t->factor[1], 0.25);
    }
    { // set and 1: the ratio goes beyond the centre
        Script script(std::vector<std::int32_t>{0, 5, 8, 10, 2, 0, 1, 0, 0, 0});
        auto t = generateTask(only(0, true), script.random());
        EXPECT_EQ(script.taken()[6], (std::pair{2, 1}));
        EXPECT_EQ(t->factor[0], -0.25);
        EXPECT_EQ(t->factor[1], 0.0);
        EXPECT_EQ(t->factor[2], 1.0);
    }
}

TEST(Generator, TypeZeroBlanksTheParallels) {
    Script script(std::vector<std::int32_t>{0, 5, 8, 10, 2, 0, 1, 1, 0});
    auto t = generateTask(only(0, false), script.random());
    EXPECT_EQ(t->lbl[1][3], ' ');
    EXPECT_EQ(t->lbl[2][3], ' ');
    EXPECT_EQ(t->lbl[2][2], 'a'); // column 2, row 2: a ray segment
}

TEST(Generator, TypeOneMovesRayTwoOntoTheParallels) {
    // "a" on ray 2 in row 1 ends on the parallel of row 1.
    Script script(std::vector<std::int32_t>{0, 5, 8, 10, 2, 0, 1, 0, 0});
    auto t = generateTask(only(1, false), script.random());
    EXPECT_EQ(t->lbl[1][2], ' ');
    EXPECT_EQ(t->lbl[2][2], ' ');
    EXPECT_EQ(t->lbl[1][3], 'a');
    EXPECT_EQ(t->lbl[2][3], 'M');
    EXPECT_EQ(t->lbl[1][1], 'M');
}

// Over many streams: the figure has the shape its type promises, and the draws
// follow the fixed pattern.
TEST(Generator, EveryTaskHasTheShapeOfItsType) {
    std::array<bool, kTaskTypeCount> all{};
    all.fill(true);
    for (bool bothSides : {true, false}) {
        const TaskSelection selection{auswahl(all), bothSides};
        std::set<std::int32_t> typesSeen;
        ProgramRandom program(bothSides ? 11 : 12);
        for (int i = 0; i < 3000; ++i) {
            RecordingRandom random(program);
            GeneratorTrace trace;
            auto t = generateTask(selection, random, &trace);
            typesSeen.insert(trace.recipe.type);
            const auto& d = random.draws();
            ASSERT_EQ(d.front().first, 5);
            ASSERT_EQ(d.back().first, 360);

            ASSERT_EQ(t->nbeam, trace.recipe.type == 4 ? 3 : 2);
            ASSERT_EQ(t->nfactor, trace.recipe.type == 3 ? 3 : 2);
            int zeros = 0, negatives = 0;
            for (int j = 0; j <= t->nfactor; ++j) {
                zeros += t->factor[j] == 0;
                negatives += t->factor[j] < 0;
                if (j > 0) {
                    ASSERT_LT(t->factor[j - 1], t->factor[j]) << "factors not distinct";
                }
                ASSERT_GT(t->factor[j], -1.0);
                ASSERT_LE(t->factor[j], 1.0);
            }
            ASSERT_EQ(t->factor[t->nfactor], 1.0);
            ASSERT_EQ(zeros, 1);
            ASSERT_LE(negatives, bothSides ? 1 : 0);

            int unknowns = 0;
            for (int r = 1; r <= 5; ++r)
                for (int c = 1; c <= 5; ++c)
                    unknowns += t->lbl[r][c] >= 'a' && t->lbl[r][c] <= 'd';
            const int expected[] = {1, 1, 2, 4, 4};
            ASSERT_EQ(unknowns, expected[trace.recipe.type]);
        }
        EXPECT_EQ(typesSeen.size(), 5u);
    }
}

TEST(Generator, SingleTypeStillDrawsWithBoundOne) {
    for (std::int32_t type = 0; type < kTaskTypeCount; ++type) {
        ProgramRandom program(99);
        for (int i = 0; i < 50; ++i) {
            RecordingRandom random(program);
            GeneratorTrace trace;
            generateTask(only(type, true), random, &trace);
            ASSERT_EQ(random.draws().front(), (std::pair{1, 0}));
            ASSERT_EQ(trace.recipe.type, type);
        }
    }
}

} // namespace
} // namespace strahlen

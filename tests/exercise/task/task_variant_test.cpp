#include "exercise/draw/presentation.h"
#include "exercise/solve/solution_text.h"
#include "exercise/task/task_variant.h"
#include "platform/recording_surface.h"
#include "support/surface.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace strahlen {
namespace {

// The look as a pupil reads it off the window's drawing and the worked steps'
// texts, without the solver's counts.
TaskLook lookAsDrawn(const TaskRecipe& recipe) {
    const FixedTextMetric metric;
    RecordingSurface surface(metric);
    std::string loesung;
    presentTask(buildTask(recipe), WindowSizes{}, {surface, ","}, loesung);
    const auto texts = testing::textsOf(surface);
    TaskLook look;
    look.decimalLabels = static_cast<int>(std::count_if(
        texts.begin(), texts.end(), [](const std::string& t) { return t.find(',') != t.npos; }));
    const Solution solution(*buildTask(recipe));
    for (const std::string& line : stepLines(solution, {}, ","))
        look.approximateSteps += line.find("≈ ") != std::string::npos;
    return look;
}

TaskSelection selection(std::array<bool, kTaskTypeCount> checked, bool bothSides) {
    return {auswahl(checked), bothSides};
}

TEST(TaskVariant, KeepsTypePlacesAndSideAndLooksTheSame) {
    const struct {
        TaskSelection selection;
        std::uint64_t seed;
        int tasks;
    } cases[] = {{selection({true, true, true, true, true}, true), 1, 600},
                 {selection({false, false, false, true, false}, true), 2, 600},
                 {selection({false, false, false, true, false}, false), 3, 300}};
    for (const auto& c : cases) {
        ProgramRandom random(c.seed), stream(c.seed + 100);
        int withDecimals = 0, withApproximations = 0;
        for (int n = 0; n < c.tasks; ++n) {
            GeneratorTrace made;
            generateTask(c.selection, random, &made);
            const TaskRecipe& a = made.recipe;
            const TaskRecipe b = variantOf(a, stream);
            SCOPED_TRACE("seed " + std::to_string(c.seed) + ", task " + std::to_string(n));
            EXPECT_EQ(b.type, a.type);
            EXPECT_EQ(b.cells, a.cells);
            EXPECT_EQ(b.p < 0, a.p < 0);
            TaskRecipe numbersOnly = b;
            numbersOnly.angle = a.angle;
            EXPECT_NE(numbersOnly, a);

            const TaskLook look = lookAsDrawn(a);
            EXPECT_EQ(lookOf(Solution(*buildTask(a))), look);
            EXPECT_EQ(lookAsDrawn(b), look);
            withDecimals += look.decimalLabels > 0;
            withApproximations += look.approximateSteps > 0;
        }
        if (c.selection.types.anzahl == 1) { // type 3 alone: the looks that need a search
            EXPECT_GT(withDecimals, c.tasks / 4);
            EXPECT_GT(withApproximations, c.tasks / 10);
        }
    }
}

TEST(TaskVariant, AfterItsDrawsTheSearchTakesTheFirstClosest) {
    constexpr int kDraws = 4;
    // Type 3 tasks until one whose first draws hold no task of its look, and
    // two of them at different distances.
    ProgramRandom random(11);
    const TaskSelection type3 = selection({false, false, false, true, false}, true);
    for (int n = 0; n < 2000; ++n) {
        GeneratorTrace made;
        generateTask(type3, random, &made);
        const TaskRecipe& a = made.recipe;
        const TaskLook wanted = lookOf(Solution(*buildTask(a)));
        // One draw per call: the draws that a search of kDraws makes.
        ProgramRandom stream(n);
        std::vector<TaskRecipe> drawn;
        std::vector<int> distance;
        for (int d = 0; d < kDraws; ++d) {
            drawn.push_back(variantOf(a, stream, 1));
            distance.push_back(lookDistance(lookOf(Solution(*buildTask(drawn.back()))), wanted));
        }
        const auto least = std::min_element(distance.begin(), distance.end());
        if (*least == 0 || std::count(distance.begin(), distance.end(), *least) < 2 ||
            std::adjacent_find(distance.begin(), distance.end(), std::not_equal_to<>()) ==
                distance.end())
            continue;
        ProgramRandom again(n);
        EXPECT_EQ(variantOf(a, again, kDraws),
                  drawn[static_cast<std::size_t>(least - distance.begin())]);
        // With the full number of draws the look is found.
        ProgramRandom full(n);
        EXPECT_EQ(lookOf(Solution(*buildTask(variantOf(a, full)))), wanted);
        return;
    }
    FAIL() << "no task whose first draws all look different";
}

} // namespace
} // namespace strahlen

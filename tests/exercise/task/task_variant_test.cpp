#include "exercise/draw/presentation.h"
#include "exercise/solve/solution_text.h"
#include "exercise/task/task.h"
#include "exercise/task/task_number.h"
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
        int withDecimals = 0, withApproximations = 0, misses = 0;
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
            // Every rounded step writes "≈", so a look of, say, one rounded
            // step among integers is rare for some cells: the closest then,
            // seldom.
            const int distance = lookDistance(lookAsDrawn(b), look);
            EXPECT_LE(distance, 1);
            misses += distance != 0;
            withDecimals += look.decimalLabels > 0;
            withApproximations += look.approximateSteps > 0;
        }
        EXPECT_LE(misses, c.tasks / 200);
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

// A group's task is never one the class has: not group A's, whose pinhole
// camera has no variant with room beyond its hole (its depth is a few
// centimetres against metres), nor another group's. Three further groups of
// the reported pinhole camera, a figure task, a word problem and a question
// on the line figure.
TEST(TaskVariant, NeverGivesTheClassATaskItHas) {
    for (const char* number :
         {"Y000-03QG-JK0", "X000-MHK6-HS9", "Y000-006H-Q9Z", "Y000-2RXS-8BD"}) {
        const TaskRecipe a = parseTaskNumber(number);
        std::vector<TaskRecipe> groups{a};
        ProgramRandom stream(4711);
        for (int g = 1; g < 4; ++g) {
            const TaskRecipe v =
                variantOf(a, stream, kVariantDraws, kStufen, std::span(groups).subspan(1));
            SCOPED_TRACE(std::string(number) + ", group " + std::to_string(g));
            for (const TaskRecipe& before : groups)
                EXPECT_NE(makeTask(v)->inWords(","), makeTask(before)->inWords(","));
            groups.push_back(v);
            if (const TaskKind* kind = kindOfType(a.type); kind != nullptr && !onFigureModel(*kind))
                continue;
            // And it still works as group A's.
            const Solution original(*buildTask(a));
            const Solution b(*buildTask(v));
            ASSERT_EQ(b.steps().size(), original.steps().size());
            for (std::size_t i = 0; i < b.steps().size(); ++i)
                EXPECT_EQ(b.steps()[i].rule, original.steps()[i].rule);
            EXPECT_EQ(lookOf(b), lookOf(original));
        }
    }
    // A search of a single draw seldom finds one that works alike: it gives
    // way on the look, then on the steps, never to a copy.
    ProgramRandom random(12), stream(13);
    std::array<bool, kTaskTypeCount> every{};
    every.fill(true);
    TaskSelection selection{auswahl(every), true};
    for (const TaskKind& k : taskKinds())
        selection.types.typen[++selection.types.anzahl] = k.type;
    for (int n = 0; n < 600; ++n) {
        GeneratorTrace made;
        generateTaskAt(selection, kStufen, random, &made);
        const TaskRecipe v = variantOf(made.recipe, stream, 1);
        EXPECT_EQ(v.type, made.recipe.type);
        EXPECT_NE(makeTask(v)->inWords(","), makeTask(made.recipe)->inWords(","))
            << taskNumber(made.recipe);
    }
}

} // namespace
} // namespace strahlen

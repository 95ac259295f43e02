#include "exercise/kinds/story_answer.h"
#include "exercise/practice/practice.h"
#include "exercise/solve/solution_text.h"
#include "exercise/task/task.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_kinds.h"
#include "exercise/task/task_number.h"

#include <gtest/gtest.h>

#include <string>

namespace strahlen {
namespace {

std::vector<std::string> loesungsweg(const char* number) {
    const TaskRecipe recipe = parseTaskNumber(number);
    const Solution sol(*buildTask(recipe));
    return withStory(workedSolution(sol, ","), recipe, sol, ",");
}

TEST(StoryAnswer, ConvertsFirstAndAnswersLast) {
    const std::vector<std::string> lines = loesungsweg("Y000-03QF-BFN");
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "Umrechnen: 5 m = 500 cm");
    EXPECT_NE(lines[1].find("500"), std::string::npos) << lines[1];
    EXPECT_EQ(lines.back().substr(0, 4), "Die ") << lines.back();
    // The person is asked in m, while the image is reckoned in cm.
    EXPECT_EQ(lines.back().substr(lines.back().size() - 3), " m.") << lines.back();
}

// A story in one unit converts nothing; a figure task has no story.
TEST(StoryAnswer, OnlyWhatTheStoryNeeds) {
    const std::vector<std::string> inMetres = loesungsweg("Y000-03RP-703");
    EXPECT_EQ(inMetres.front().find("Umrechnen"), std::string::npos) << inMetres.front();
    EXPECT_NE(inMetres.back().find(" beträgt 5 m."), std::string::npos) << inMetres.back();
    const TaskRecipe figure = parseTaskNumber("X001-0V4P-MK0");
    const Solution sol(*buildTask(figure));
    EXPECT_EQ(withStory(workedSolution(sol, ","), figure, sol, ","), workedSolution(sol, ","));
}

// Every context's sought length reads as a sentence: an article, its name,
// its value with the unit asked for.
TEST(StoryAnswer, EveryContextAnswersInASentence) {
    for (const TaskKind& kind : taskKinds()) {
        if (!onFigureModel(kind))
            continue;
        ProgramRandom random(5);
        TaskRecipe recipe;
        recipe.type = kind.type;
        const auto fig = generateKindTask(recipe, random);
        const Solution sol(*fig);
        const TaskStory story = storyOf(recipe, ",");
        ASSERT_FALSE(story.sought.empty()) << kind.name;
        const std::string sentence = answerSentence(story, sol, ",");
        EXPECT_TRUE(sentence.rfind("Die ", 0) == 0 || sentence.rfind("Der ", 0) == 0) << sentence;
        const std::string value =
            writtenLength(sol, story.sought[0].segment, story.sought[0].unit, ",");
        EXPECT_NE(sentence.find(" beträgt " + value + "."), std::string::npos) << sentence;
    }
}

// The pinhole camera reckons in cm and asks in m: its result carries the unit
// reckoned in and is converted before the answer sentence.
TEST(StoryAnswer, AResultInAnotherUnitIsConvertedBeforeTheAnswer) {
    const auto task = makeTask(parseTaskNumber("Y000-03QF-Z0H"));
    for (const std::vector<std::string>& lines : {task->workedSteps(","), task->sheetSteps(",")}) {
        ASSERT_GE(lines.size(), 4u);
        const std::size_t n = lines.size();
        EXPECT_TRUE(lines[n - 3].ends_with("a = 170 cm")) << lines[n - 3];
        EXPECT_EQ(lines[n - 2], "Umrechnen: 170 cm = 1,7 m");
        EXPECT_EQ(lines[n - 1], "Die Größe der Person beträgt 1,7 m.");
    }
}

// In every context, in the Lösungsweg and on sheets (whose lines the quiz's
// feedback takes): a sought length asked in another unit than the one
// reckoned in ends in that unit, its conversion and the answer; one asked in
// the same unit converts nothing at the end.
TEST(StoryAnswer, EveryContextConvertsWhereTheUnitsDiffer) {
    int converted = 0;
    for (const TaskKind& kind : taskKinds()) {
        if (!onFigureModel(kind))
            continue;
        TaskSelection selection;
        selection.types.typen[1] = kind.type;
        selection.types.anzahl = 1;
        ProgramRandom random(11);
        for (int k = 0; k < 20; ++k) {
            GeneratorTrace trace;
            std::unique_ptr<TTriangle> fig = generateTask(selection, random, &trace);
            const auto task = makeTask(trace.recipe, std::move(fig));
            const Solution& sol = task->solution();
            const LengthUnit calc = sol.figure().calcUnit;
            const SoughtLength sought = task->story(",").sought.front();
            const std::string unit = std::string(1, ' ').append(unitName(calc));
            for (const std::vector<std::string>& lines :
                 {task->workedSteps(","), task->sheetSteps(",")}) {
                ASSERT_GE(lines.size(), 2u) << kind.name;
                const std::size_t n = lines.size();
                if (sought.unit == calc) {
                    EXPECT_NE(lines[n - 2].rfind("Umrechnen", 0), 0u) << kind.name << lines[n - 2];
                    continue;
                }
                ++converted;
                ASSERT_GE(n, 3u) << kind.name;
                EXPECT_EQ(lines[n - 2],
                          "Umrechnen: " + writtenLength(sol, sought.segment, calc, ",") + " = " +
                              writtenLength(sol, sought.segment, sought.unit, ",") + "")
                    << kind.name;
                EXPECT_EQ(lines[n - 3].substr(lines[n - 3].size() - unit.size()), unit)
                    << kind.name << ": " << lines[n - 3];
                EXPECT_EQ(lines[n - 1], answerSentence(task->story(","), sol, ","));
            }
        }
    }
    EXPECT_GT(converted, 0);
}

} // namespace
} // namespace strahlen

#include "exercise/kinds/story_answer.h"
#include "exercise/practice/practice.h"
#include "exercise/solve/solution_text.h"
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

} // namespace
} // namespace strahlen

#include "exercise/draw/practice_drawing.h"
#include "exercise/practice/practice.h"
#include "exercise/sheet/moodle_xml.h"
#include "exercise/sheet/sheet_layout.h"
#include "exercise/task/task.h"
#include "exercise/task/task_number.h"
#include "platform/recording_surface.h"
#include "platform/svg_page_surface.h"
#include "trace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace strahlen {
namespace {

class FixedPageMetric final : public PageTextMetric {
public:
    int advance(const std::string& text, const PageFont& font) const override {
        return static_cast<int>(text.size()) * font.pixelSize * 6 / 11;
    }
};

// A task of type, drawn from its own stream.
TaskRecipe drawnTask(std::int32_t type, std::uint64_t seed) {
    TaskSelection selection;
    selection.types.typen[1] = type;
    selection.types.anzahl = 1;
    ProgramRandom random(seed);
    GeneratorTrace trace;
    generateTask(selection, random, &trace);
    return trace.recipe;
}

// Every type: the five figure types and every kind of the table.
std::vector<std::int32_t> everyType() {
    std::vector<std::int32_t> types;
    for (std::int32_t t = 0; t < kTaskTypeCount; ++t)
        types.push_back(t);
    for (const TaskKind& k : taskKinds())
        types.push_back(k.type);
    return types;
}

std::vector<std::string> textsOf(const std::vector<SurfaceOp>& ops) {
    std::vector<std::string> texts;
    for (const SurfaceOp& op : ops)
        if (op.kind == SurfaceOp::Kind::Text)
            texts.push_back(op.text);
    return texts;
}

bool hasText(const std::vector<SurfaceOp>& ops, const std::string& text) {
    for (const std::string& t : textsOf(ops))
        if (t.find(text) != std::string::npos)
            return true;
    return false;
}

// The last word of a story, which ends its question: "an." of "Gib a in m an."
std::string lastWord(const std::string& story) {
    return story.substr(story.rfind(' ') + 1);
}

// The answer that the solution line gives for letter: "a=8 m; " gives "8 m".
std::string answerIn(const std::string& line, char letter) {
    const std::size_t at = line.find(std::string(1, letter) + "=");
    if (at == std::string::npos)
        return {};
    const std::size_t end = line.find(';', at);
    return line.substr(at + 2, end - at - 2);
}

// Every kind of the table, and each figure type, goes through the one
// interface: shown in every mode, solved, judged, put on a sheet, into a quiz
// and into a trace line. A kind added to the table and its implementation is
// walked with them.
TEST(TaskInterface, EveryKindIsShownSolvedJudgedAndWritten) {
    const FixedTextMetric metric;
    for (const std::int32_t type : everyType()) {
        for (std::uint64_t seed : {1u, 2u, 3u}) {
            const TaskRecipe recipe = drawnTask(type, seed);
            SCOPED_TRACE(taskNumber(recipe));
            const std::unique_ptr<Task> task = makeTask(recipe);
            ASSERT_EQ(task->recipe(), recipe);
            EXPECT_EQ(task->number(), taskNumber(recipe));
            EXPECT_EQ(task->kind(), kindOfType(type));

            const std::vector<AnswerSlot> answers = task->answers();
            ASSERT_FALSE(answers.empty());
            const TaskStory story = task->story(",");
            EXPECT_EQ(story.story.empty(), task->kind() == nullptr);
            EXPECT_FALSE(task->inWords(",").empty());
            EXPECT_FALSE(task->answerInstruction().empty());

            // Shown: the solution line comes back, and a story stands above
            // the figure in every mode.
            const std::string line = task->solutionLine(",");
            for (const ShowMode mode : {ShowMode::Window, ShowMode::Practice, ShowMode::Page}) {
                RecordingSurface surface(metric);
                EXPECT_EQ(present(*task, {mode, 900, 600, {}, {}}, {surface, ","}), line);
                EXPECT_GT(surface.ops().size(), 3u);
                if (!story.story.empty()) {
                    EXPECT_TRUE(hasText(surface.ops(), lastWord(story.story)))
                        << static_cast<int>(mode);
                }
            }

            // Solved and judged: the solution line's answers are right, and
            // an Ansatz is judged only where the task takes one.
            EXPECT_FALSE(task->workedSteps(",").empty());
            EXPECT_FALSE(task->sheetSteps(",").empty());
            for (const AnswerSlot& a : answers) {
                const std::string answer = answerIn(line, a.letter);
                ASSERT_FALSE(answer.empty()) << line;
                EXPECT_EQ(task->judge(a.letter, answer).verdict, Verdict::Richtig)
                    << a.letter << "=" << answer;
                EXPECT_NE(task->judge(a.letter, "x").verdict, Verdict::Richtig);
            }
            EXPECT_EQ(task->judgeAnsatz(answers[0].letter, "ZA : ZA' = ZB : ZB'", "").has_value(),
                      task->takesAnsatz());

            // On a sheet, and into a quiz: a blank per answer; the precision
            // asked for only where a number is.
            std::vector<std::vector<SheetExercise>> groups(1);
            groups[0].emplace_back(recipe);
            SheetChoices choices;
            choices.count = 1;
            const FixedPageMetric pageMetric;
            SvgPageSurface sheet(pageMetric, metric);
            drawSheet(sheet, choices, groups);
            EXPECT_NE(sheet.pages().front().find("Nr. " + task->number()), std::string::npos);
            const std::vector<QuizQuestion> quiz =
                quizQuestions(groups[0], ",", [](std::size_t, const SheetExercise&) { return ""; });
            ASSERT_EQ(quiz.size(), 1u);
            EXPECT_EQ(quiz[0].blanks.size(), answers.size());
            // A yes/no question asks for no digits.
            EXPECT_EQ(quiz[0].instruction.find(kPrecisionWords) == std::string::npos,
                      task->asksReason())
                << quiz[0].instruction;
            EXPECT_EQ(task->answerInstruction().find(kPrecisionWords) == std::string::npos,
                      task->asksReason());

            // Into a trace line, with its number and its kind's name.
            std::ostringstream out, err;
            ASSERT_EQ(runTrace({"--task", task->number(), "--fixed-metric"}, out, err, metric), 0)
                << err.str();
            EXPECT_NE(out.str().find("\"task\":\"" + task->number() + "\""), std::string::npos);
            if (task->kind() != nullptr) {
                EXPECT_NE(out.str().find(std::string("\"kind\":\"") + task->kind()->name + "\""),
                          std::string::npos);
            }
        }
    }
}

// The default mode draws a figure task exactly as the window's pass, and the
// page draws it as the centred pass, its points named, until a hint
// highlights.
TEST(TaskInterface, FigureTasksAreDrawnAsThePassDrawsThem) {
    const FixedTextMetric metric;
    for (std::int32_t type = 0; type < kTaskTypeCount; ++type) {
        const TaskRecipe recipe = drawnTask(type, 5);
        const std::unique_ptr<Task> task = makeTask(recipe);
        const WindowSizes window{1200, 800, kPanelHeight};

        RecordingSurface shown(metric), pass(metric);
        const std::string line = present(*task, {ShowMode::Window, 0, 0, window, {}}, {shown, ","});
        std::string loesung;
        presentTask(buildTask(recipe), window, {pass, ","}, loesung);
        EXPECT_EQ(shown.ops(), pass.ops());
        EXPECT_EQ(line, loesung);

        RecordingSurface page(metric), centred(metric);
        present(*task, {ShowMode::Page, 700, 500, {}, {}}, {page, ","});
        presentCentredTask(*buildTask(recipe), 700, 500, {centred, ","}, loesung,
                           &task->solution());
        EXPECT_EQ(page.ops(), centred.ops());
    }
}

// A word problem and a converse task show their story or question in the
// window's default mode too, whether started or opened by their number.
TEST(TaskInterface, StoriesAndQuestionsStandInTheWindowsDefaultMode) {
    const FixedTextMetric metric;
    for (const TaskKind& kind : taskKinds()) {
        SCOPED_TRACE(kind.name);
        const TaskRecipe recipe = parseTaskNumber(taskNumber(drawnTask(kind.type, 4)));
        const std::unique_ptr<Task> task = makeTask(recipe);
        RecordingSurface surface(metric);
        present(*task, {ShowMode::Window, 0, 0, WindowSizes{900, 700, kPanelHeight}, {}},
                {surface, ","});
        const std::string story = task->story(",").story;
        EXPECT_TRUE(hasText(surface.ops(), lastWord(story))) << story;
    }
}

// "May this task be explored?" has one answer for every front end: a task on
// the figure model may, a task on the line figure has no such figure.
TEST(TaskInterface, TasksOnTheFigureModelAreExplorable) {
    for (const std::int32_t type : everyType()) {
        const std::unique_ptr<Task> task = makeTask(drawnTask(type, 1));
        const TaskKind* kind = kindOfType(type);
        EXPECT_EQ(task->explorable(), kind == nullptr || onFigureModel(*kind)) << type;
    }
}

} // namespace
} // namespace strahlen

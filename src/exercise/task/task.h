#pragma once

// A task as every front end meets it: one interface whatever the task stands
// on. The figure tasks, the word problems and the tasks on the line figure are
// its implementations, made through the kinds' table (makeTask), so that the
// window, the page, the sheets, the quiz and the trace ask the task and never
// which family it belongs to.

#include "exercise/answers/answer_check.h"
#include "exercise/answers/quiz_answers.h"
#include "exercise/draw/practice_drawing.h"
#include "exercise/draw/sheet_figure.h"
#include "exercise/solve/ansatz_check.h"
#include "exercise/solve/solver.h"
#include "exercise/task/task_kinds.h"
#include "platform/page_surface.h"
#include "platform/svg_surface.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strahlen {

struct ConverseTask;

// One answer a task asks for: its letter, the unit it is given in (None for a
// plain number) and whether it is written in words or as a ratio ("ja", "4:3")
// rather than as a number.
struct AnswerSlot {
    char letter = 'a';
    LengthUnit unit = LengthUnit::None;
    bool words = false;
};

// Where a task is shown. Window: the window's default mode, its pass exactly
// as it always drew; Practice: the window's practice mode; Page: the browser
// page, which draws the window's pass centred until a hint highlights.
enum class ShowMode : std::uint8_t { Window, Practice, Page };

struct ShowRequest {
    ShowMode mode = ShowMode::Window;
    // The drawing area in its own pixels (practice mode and the page); the
    // default mode fits into the window's box.
    std::int32_t width = 0;
    std::int32_t height = 0;
    WindowSizes window;
    PracticeView view; // a hint's highlights, where one is shown
};

// What a quiz question holds of its task beside the picture and the steps.
struct QuizPart {
    std::string altText;
    std::string instruction;
    std::vector<QuizBlank> blanks;
};

// What a task stands on, for the outputs that write the model itself (the
// trace): the figure model's solution with the sketch its pass draws, or a
// converse task on the line figure.
class TaskModelReader {
public:
    virtual ~TaskModelReader() = default;
    virtual void figureModel(const Solution& solution, FigureSketch sketch) = 0;
    virtual void lineFigure(const ConverseTask& task) = 0;
};

class Task {
public:
    explicit Task(const TaskRecipe& recipe) : recipe_(recipe) {}
    virtual ~Task() = default;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;

    const TaskRecipe& recipe() const { return recipe_; }
    // The kind of the table, nullptr for the five figure types.
    const TaskKind* kind() const { return kindOfType(recipe_.type); }
    std::string number() const;

    // What is shown beside the figure: the story and what it gives and asks
    // (empty for a figure task), the task in words for those who cannot see
    // the figure, the answers asked for, and the line that says how answers
    // are written.
    virtual TaskStory story(const std::string& separator) const = 0;
    virtual std::string inWords(const std::string& separator) const = 0;
    virtual std::vector<AnswerSlot> answers() const = 0;
    virtual std::string answerInstruction() const = 0;
    // Whether the sheet's instruction asks for the ratios' reason ("ja"/"nein").
    virtual bool asksReason() const { return false; }

    // The task drawn as the request's mode shows it; returns the solution line.
    virtual std::string show(const ShowRequest& request, const DrawingTarget& target) const = 0;

    // The plan of the solution, whose steps the hints climb (none where the
    // task has no steps to hint at), the solution line and the worked steps
    // in textbook form (practice) and as a sheet lists them.
    virtual const Solution& solution() const = 0;
    virtual std::string solutionLine(const std::string& separator) const = 0;
    virtual std::vector<std::string> workedSteps(const std::string& separator) const = 0;
    virtual std::vector<std::string> sheetSteps(const std::string& separator) const = 0;

    // Judging: an answer for letter, and an Ansatz where the task takes one
    // (found: the letters answered right, which count as known).
    virtual Check judge(char letter, std::string_view answer) const = 0;
    virtual bool takesAnsatz() const = 0;
    virtual std::optional<AnsatzCheck> judgeAnsatz(char letter, std::string_view ansatz,
                                                   const std::string& found) const = 0;

    // On a sheet: the task's cell, its text above its figure, into area.
    virtual void drawSheetCell(PageSurface& page, const PageRect& area,
                               const std::string& separator) const = 0;
    // Its picture alone (quiz, pictures), onto a surface or as SVG.
    virtual void drawPicture(const DrawingTarget& target, int width, int height) const = 0;
    virtual std::string pictureSvg(const std::string& separator, const std::string& title,
                                   const TextMetric& metric, const SvgFont& font) const = 0;
    virtual QuizPart quiz(const std::string& separator) const = 0;

    // The level a task of it belongs to (3 for every kind of the table).
    virtual int stufe(bool bothSides) const = 0;
    // Whether Entdecken can take its figure to drag.
    virtual bool explorable() const = 0;
    virtual void readModel(TaskModelReader& reader) const = 0;

private:
    TaskRecipe recipe_;
};

// The task of a recipe, made by its kind's row of the table (a figure task for
// the five figure types).
// built: the figure that the generator or buildTask made for it already, where
// there is one.
std::unique_ptr<Task> makeTask(const TaskRecipe& recipe, std::unique_ptr<TTriangle> built = {});
std::unique_ptr<Task> makeFigureTask(const TaskRecipe& recipe, std::unique_ptr<TTriangle> built);

// What is shown, decided once for the window and the page: the task drawn for
// the request; returns the solution line.
std::string present(const Task& task, const ShowRequest& request, const DrawingTarget& target);

} // namespace strahlen

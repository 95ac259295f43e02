// The tasks on the figure model: the five figure types and the word problems,
// whose story stands above the figure and whose sketch draws their things
// onto it.
#include "exercise/draw/story_text.h"
#include "exercise/kinds/story_answer.h"
#include "exercise/solve/solution_text.h"
#include "exercise/task/levels.h"
#include "exercise/task/task.h"
#include "exercise/task/task_words.h"

#include <algorithm>
#include <utility>

namespace strahlen {

namespace {

class FigureTask final : public Task {
public:
    FigureTask(const TaskRecipe& recipe, std::unique_ptr<TTriangle> built)
        : Task(recipe), figure_(built ? std::move(*built) : std::move(*buildTask(recipe))),
          sketch_(kind() == nullptr                     ? nullptr
                  : kind()->rules->sketchFor != nullptr ? kind()->rules->sketchFor(recipe)
                                                        : kind()->rules->sketch) {}

    TaskStory story(const std::string& separator) const override {
        return storyOf(recipe(), separator);
    }
    std::string inWords(const std::string& separator) const override {
        return taskInWords(recipe(), solution(), separator);
    }
    std::vector<AnswerSlot> answers() const override {
        std::vector<AnswerSlot> slots;
        for (const Solution::Unknown& u : solution().unknowns())
            slots.push_back({u.letter, unitOf(figure_, u.segment), false});
        return slots;
    }
    std::string answerInstruction() const override {
        // The examples stay on one line: no break beside a "·".
        std::string examples = kPrecisionExamples;
        for (std::size_t at = 0; (at = examples.find(' ', at)) != std::string::npos;)
            examples.replace(at, 1, "\u00a0");
        return std::string("Antworten ") + kPrecisionWords + " (" + examples +
               "), auch Brüche wie 65/3.";
    }

    std::string show(const ShowRequest& request, const DrawingTarget& target) const override {
        const DrawingTarget drawn{target.surface, target.separator, sketch_};
        const std::string story = storyOf(recipe(), target.separator).story;
        std::int32_t width = request.width, height = request.height;
        if (request.mode == ShowMode::Window) {
            if (story.empty()) {
                // The window's pass, exactly as it always drew.
                std::string loesung;
                presentTask(std::make_unique<TTriangle>(figure_), request.window, drawn, loesung);
                return loesung;
            }
            // The story above the figure, in the area the pass would fill.
            clearDrawing(target.surface, request.window);
            const FitBox box = windowBox(request.window);
            width = box.W + 40;
            height = box.H + 40;
        }
        const bool highlighted = !request.view.used.empty() || !request.view.sought.empty();
        if (request.mode == ShowMode::Page && story.empty() && !highlighted) {
            // The window's drawing, centred, its parallels marked and its
            // points named, as practice mode names them: the Ansatz asks for
            // relations in their names.
            std::string loesung;
            presentCentredTask(figure_, width, height, drawn, loesung, &solution());
            return loesung;
        }
        return presentPractice(figure_, width, height, drawn, solution(), request.view, story);
    }

    const Solution& solution() const override {
        // Solved when first asked for: a first figure need not wait for it.
        if (!solution_)
            solution_.emplace(figure_);
        return *solution_;
    }
    std::string solutionLine(const std::string& separator) const override {
        // As the class rounds: an exact half up (the window's pass keeps its own).
        return writtenSolutionLine(solution(), separator);
    }
    // A word problem's conversions come first and its answer sentence last.
    std::vector<std::string> workedSteps(const std::string& separator) const override {
        return withStory(stepLines(solution(),
                                   {StepLine::Head::NumberAndRule, StepLine::Body::Textbook, true},
                                   separator),
                         recipe(), solution(), separator);
    }
    std::vector<std::string> sheetSteps(const std::string& separator) const override {
        return withStory(textbookLines(solution(), StepLine::Head::Rule, separator, true), recipe(),
                         solution(), separator);
    }
    std::vector<std::string> pointItems() const override {
        std::vector<std::string> items;
        for (std::size_t i = 0; i < solution().steps().size(); ++i)
            items.push_back("Schritt " + std::to_string(i + 1));
        // A word problem asks for an answer sentence beside its steps.
        if (figure_.calcUnit != LengthUnit::None)
            items.push_back("Antwortsatz");
        return items;
    }

    Check judge(char letter, std::string_view answer) const override {
        return checkAnswer(answer, solution().expected(letter));
    }
    bool takesAnsatz() const override { return true; }
    std::optional<AnsatzCheck> judgeAnsatz(char letter, std::string_view ansatz,
                                           const std::string& found) const override {
        return checkAnsatz(solution(), letter, ansatz, found);
    }

    void drawSheetCell(PageSurface& page, const PageRect& area,
                       const std::string& separator) const override {
        // A word problem's story above its figure, as in practice.
        PageRect figure = area;
        if (const TaskStory story = storyOf(recipe(), separator); !story.story.empty()) {
            page.setFont({11, false});
            std::string lines;
            for (const std::string& line :
                 wrapWords(story.story, area.w - 8,
                           [&](const std::string& t) { return page.advance(t); }))
                lines += (lines.empty() ? "" : "\n") + line;
            const int h = (1 + static_cast<int>(std::count(lines.begin(), lines.end(), '\n'))) *
                              page.lineSpacing() +
                          4;
            page.textIn({area.x + 4, area.y, area.w - 8, h}, PageAlign::Left, true, lines);
            figure = {area.x, area.y + h + 2, area.w, area.h - h - 2};
        }
        DrawingSurface& surface = page.beginFigure(figure);
        drawSheetFigure(solution(), PixelRect{figure.x, figure.y, figure.w, figure.h},
                        {surface, separator, sketch_});
        page.endFigure();
    }
    void drawPicture(const DrawingTarget& target, int width, int height) const override {
        strahlen::drawPicture(solution(), {target.surface, target.separator, sketch_}, width,
                              height);
    }
    std::string pictureSvg(const std::string& separator, const std::string& title,
                           const TextMetric& metric, const SvgFont& font) const override {
        SvgSurface svg(kPictureWidth, kPictureHeight, metric, font);
        drawPicture({svg, separator}, kPictureWidth, kPictureHeight);
        return svg.document(title);
    }
    QuizPart quiz(const std::string& separator) const override {
        QuizPart q;
        const Solution& sol = solution();
        const TaskStory story = storyOf(recipe(), separator);
        if (story.story.empty()) {
            q.altText = taskInWords(sol, separator);
            q.instruction = instructionText(sol.unknowns().size() == 1, true);
            for (const Solution::Unknown& u : sol.unknowns())
                q.blanks.push_back({u.letter, quizAnswers(sol.expected(u.letter))});
            return q;
        }
        // A word problem: its story, and the number in the unit it asks in.
        q.altText = story.story;
        const std::string unit(unitName(story.sought.front().unit));
        q.instruction = story.story.substr(0, story.story.size() - story.ask.size()) + "Gib a in " +
                        unit + " als Dezimalzahl ohne Einheit ein, " + kPrecisionWords +
                        " (z. B. " + kPrecisionExamples + ").";
        for (const Solution::Unknown& u : sol.unknowns())
            q.blanks.push_back({u.letter, quizAnswers(sol.expected(u.letter)), {}, 0, unit});
        return q;
    }

    int stufe(bool bothSides) const override { return stufeOf(recipe(), solution(), bothSides); }
    bool explorable() const override { return true; }
    void readModel(TaskModelReader& reader) const override {
        reader.figureModel(solution(), sketch_);
    }

private:
    TTriangle figure_; // built and turned, not fitted
    FigureSketch sketch_;
    mutable std::optional<Solution> solution_;
};

} // namespace

std::unique_ptr<Task> makeFigureTask(const TaskRecipe& recipe, std::unique_ptr<TTriangle> built) {
    return std::make_unique<FigureTask>(recipe, std::move(built));
}

} // namespace strahlen

#include "exercise/kinds/converse_kinds.h"

#include "exercise/kinds/converse_drawing.h"
#include "exercise/kinds/converse_sheet.h"
#include "exercise/task/levels.h"

namespace strahlen {

namespace {

template <ConverseKind kind> struct Rules {
    static void draw(TaskRecipe& r, RandomSource& random) {
        const ConverseRecipe c = drawConverse(kind, random);
        r.variant = c.variant * 360 + c.angle;
        r.values = c.values;
    }
    static std::unique_ptr<TTriangle> build(const TaskRecipe&, bool) { return nullptr; }
    static TaskStory tell(const TaskRecipe& r, const std::string&) {
        const ConverseTask t = converseTaskOf(r);
        TaskStory story;
        story.story = converseQuestion(t);
        for (std::size_t i = 0; i < t.pieces.size(); ++i) {
            const ConversePiece& p = t.pieces[i];
            const Segment s = p.ray >= 0
                                  ? Segment::rayPiece(p.ray + 1, 0, p.name.back() == '\'' ? 2 : 1)
                                  : Segment::parallelPiece(p.line + 1, 1);
            bool sought = false;
            for (const ConverseUnknown& u : t.unknowns)
                if (u.piece == static_cast<int>(i)) {
                    story.sought.push_back({u.letter, u.name, LengthUnit::None, s});
                    sought = true;
                }
            if (!sought)
                story.given.push_back(
                    {p.name, static_cast<double>(p.value.value()), LengthUnit::None, s});
        }
        return story;
    }
    static bool valid(const TaskRecipe& r) {
        return r.variant >= 0 && converseNumbers(converseRecipeOf(r)).has_value();
    }
    // The variant's radix holds the angle too; the radices are those of
    // converseRadices (a test checks it), written out so that the rules are
    // constant before any other table reads them.
    static constexpr KindRules rules(std::array<std::int32_t, 5> r) {
        return {draw,
                build,
                tell,
                valid,
                nullptr,
                {r[0] * 360, r[1], r[2], r[3], r[4]},
                converseVariantOf};
    }
};

} // namespace

constexpr KindRules kParallelRules = Rules<ConverseKind::Parallel>::rules({321, 12, 49, 49, 41});
constexpr KindRules kStreckfaktorRules =
    Rules<ConverseKind::Streckfaktor>::rules({2, 14, 51, 51, 64});

std::optional<ConverseKind> converseKindOf(std::int32_t type) {
    const TaskKind* k = kindOfType(type);
    if (k != nullptr && k->rules == &kParallelRules)
        return ConverseKind::Parallel;
    if (k != nullptr && k->rules == &kStreckfaktorRules)
        return ConverseKind::Streckfaktor;
    return std::nullopt;
}

ConverseRecipe converseRecipeOf(const TaskRecipe& r) {
    return {converseKindOf(r.type).value_or(ConverseKind::Parallel), r.variant / 360, r.values,
            r.variant % 360};
}

TaskRecipe converseVariantOf(const TaskRecipe& recipe, RandomSource& random) {
    const ConverseRecipe was = converseRecipeOf(recipe);
    const KindRules& rules =
        was.kind == ConverseKind::Parallel ? kParallelRules : kStreckfaktorRules;
    for (;;) {
        TaskRecipe s = recipe;
        rules.draw(s, random);
        const ConverseRecipe now = converseRecipeOf(s);
        const bool alike = was.kind == ConverseKind::Parallel
                               ? (now.variant == 0) == (was.variant == 0)
                               : now.variant == was.variant;
        if (alike && now != was)
            return s;
    }
}

ConverseTask converseTaskOf(const TaskRecipe& r) {
    return buildConverse(converseRecipeOf(r));
}

} // namespace strahlen

namespace strahlen {

namespace {

// A figure-model figure without unknowns, whose Solution has nothing to
// solve: the converse task has no steps to hint at and takes no Ansatz.
TTriangle figureWithoutUnknowns() {
    TaskRecipe plain;
    plain.L1 = plain.L2 = plain.D1 = 10;
    plain.cells[0] = {1, 1}; // a cell of the grid, overwritten below
    TTriangle figure = *buildTask(plain);
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 5; ++c)
            figure.lbl[r][c] = 'M';
    return figure;
}

class LineFigureTask final : public Task {
public:
    explicit LineFigureTask(const TaskRecipe& recipe)
        : Task(recipe), task_(converseTaskOf(recipe)) {}

    TaskStory story(const std::string& separator) const override {
        return storyOf(recipe(), separator);
    }
    std::string inWords(const std::string&) const override { return converseInWords(task_); }
    std::vector<AnswerSlot> answers() const override {
        std::vector<AnswerSlot> slots;
        for (const ConverseUnknown& u : task_.unknowns)
            slots.push_back({u.letter, LengthUnit::None, true});
        return slots;
    }
    std::string answerInstruction() const override {
        if (task_.recipe.kind == ConverseKind::Parallel)
            return "Antworte mit ja oder nein.";
        return std::string("k als Bruch oder Dezimalzahl, a ") + kPrecisionWords + ".";
    }
    bool asksReason() const override { return task_.recipe.kind == ConverseKind::Parallel; }

    std::string show(const ShowRequest& request, const DrawingTarget& target) const override {
        if (request.mode == ShowMode::Window) {
            // The area that the window's pass fills, with its margin of 20.
            const FitBox box = windowBox(request.window);
            return presentConverse(task_, {0, 0, box.W + 40, box.H + 40}, request.window, target);
        }
        return presentConverse(task_, {0, 0, request.width, request.height},
                               WindowSizes{request.width, request.height, 0}, target);
    }

    const Solution& solution() const override {
        static const Solution none{figureWithoutUnknowns()};
        return none;
    }
    std::string solutionLine(const std::string& separator) const override {
        return converseSolutionLine(task_, separator);
    }
    std::vector<std::string> workedSteps(const std::string& separator) const override {
        return converseSteps(task_, separator);
    }
    std::vector<std::string> sheetSteps(const std::string& separator) const override {
        return converseSteps(task_, separator);
    }

    Check judge(char letter, std::string_view answer) const override {
        return judgeConverse(task_, letter, answer);
    }
    bool takesAnsatz() const override { return false; }
    std::optional<AnsatzCheck> judgeAnsatz(char, std::string_view,
                                           const std::string&) const override {
        return std::nullopt;
    }

    void drawSheetCell(PageSurface& page, const PageRect& area,
                       const std::string& separator) const override {
        // The question above its figure: a figure of its own has no
        // instruction at the sheet's top.
        page.setFont({11, false});
        page.textIn({area.x + 4, area.y, area.w - 8, 2 * page.lineSpacing()}, PageAlign::Left, true,
                    converseQuestionLines(task_));
        const int below = 2 * page.lineSpacing() + 2;
        const PageRect figure{area.x, area.y + below, area.w, area.h - below};
        DrawingSurface& surface = page.beginFigure(figure);
        drawCalls(
            drawConverseTask(task_, {figure.x, figure.y, figure.w, figure.h}, surface, separator)
                .calls,
            surface);
        page.endFigure();
    }
    void drawPicture(const DrawingTarget& target, int width, int height) const override {
        drawConversePicture(task_, target, width, height);
    }
    std::string pictureSvg(const std::string& separator, const std::string& title,
                           const TextMetric& metric, const SvgFont& font) const override {
        return conversePictureSvg(task_, separator, title, metric, font);
    }
    QuizPart quiz(const std::string&) const override {
        return {converseInWords(task_), converseInstruction(task_, true),
                converseQuizBlanks(task_)};
    }

    // Kinds beside the figure types belong to the full level only.
    int stufe(bool) const override { return kStufen; }
    bool explorable() const override { return false; }
    void readModel(TaskModelReader& reader) const override { reader.lineFigure(task_); }

private:
    ConverseTask task_;
};

} // namespace

std::unique_ptr<Task> makeConverseTask(const TaskRecipe& recipe, std::unique_ptr<TTriangle>) {
    return std::make_unique<LineFigureTask>(recipe);
}

} // namespace strahlen

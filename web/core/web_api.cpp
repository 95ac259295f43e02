// The calls that the browser page makes into the core. The page keeps no logic
// of its own: it asks for a task, has it drawn for its drawing area onto a
// recording surface whose texts it measures itself, and makes one element of
// its SVG figure of each recorded call.
//
// A drawn task comes back as a flat list of 32-bit integers in the area's
// device pixels, one record per drawing call (colour 0xAARRGGBB and line
// width from the pen):
//   0 colour width n x1 y1 ... xn yn   polyline of n points
//   1 colour width x1 y1 x2 y2         rectangle
//   2 x y w h offset length   text at (x, y) with its measured box; its UTF-8
//                             bytes are texts()[offset .. offset + length)
#include "web_state.h"

#include "exercise/answers/answer_check.h"
#include "exercise/explore/explore.h"
#include "exercise/practice/practice_session.h"
#include "exercise/solve/solution_text.h"
#include "exercise/task/levels.h"
#include "exercise/task/task.h"
#include "exercise/task/task_generator.h"
#include "exercise/task/task_kinds.h"
#include "exercise/task/task_number.h"
#include "platform/recording_surface.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace strahlen;

// Text boxes measured by the page (its canvas and font).
EM_JS(int, strahlen_js_text_width, (const char* text, int length),
      { return Module.measureTextWidth(UTF8ToString(text, length)); });
EM_JS(int, strahlen_js_text_height, (const char* text, int length),
      { return Module.measureTextHeight(UTF8ToString(text, length)); });

class BrowserTextMetric final : public TextMetric {
public:
    int width(const std::string& text) const override {
        return strahlen_js_text_width(text.data(), static_cast<int>(text.size()));
    }
    int height(const std::string& text) const override {
        return strahlen_js_text_height(text.data(), static_cast<int>(text.size()));
    }
};

struct State {
    std::unique_ptr<ProgramRandom> random = std::make_unique<ProgramRandom>(0);
    std::unique_ptr<const Task> task; // the task shown
    // The current task's answers, hints and worked solution, solved when
    // first asked for: the page's first figure need not wait for the solver.
    PracticeSession session;
    std::string number; // the task number
    std::int32_t type = -1;
    std::vector<std::int32_t> draws; // the random results the task took
    std::vector<std::int32_t> ops;
    std::vector<std::int32_t> recipe; // the last recipe handed out
    std::string texts;
    std::string solution;
    std::string error;
    std::string change; // what the last draw changed in the choice, and why
    std::string separator = ",";
    std::string text; // the last text handed out by steps(), letters(), check()
};

// Makes recipe's task the current one, practised at stufe; the one before is
// left.
void take(State& s, std::unique_ptr<TTriangle> figure, const TaskRecipe& recipe, int stufe) {
    s.session.open(recipe, stufe);
    s.task = makeTask(recipe, std::move(figure));
    s.number = shownTaskNumber(recipe);
    s.type = recipe.type;
}

State& state() {
    static State s;
    return s;
}

TaskSelection selectionOf(int typesMask, int bothSides) {
    std::array<bool, kTaskTypeCount> checked{};
    for (int t = 0; t < kTaskTypeCount; ++t)
        checked[static_cast<std::size_t>(t)] = (typesMask >> t) & 1;
    std::vector<std::int32_t> kinds; // the bits past the five types
    for (const TaskKind& k : taskKinds())
        if (k.type < 31 && ((typesMask >> k.type) & 1))
            kinds.push_back(k.type);
    return {auswahl(checked, kinds), bothSides != 0};
}

// A task of the selection; at a level (1 to 3), the stream's first that fits
// it, with only its own draws kept. Without one (0), the draws make the task
// as they are, and it is practised at Stufe 3. A level that offers none of the
// types leaves the current task as it is.
int generateFrom(RandomSource& random, int typesMask, int bothSides, int stufe) {
    State& s = state();
    s.error.clear();
    s.change.clear();
    TaskSelection selection = selectionOf(typesMask, bothSides);
    if (stufe < 0 || stufe > kStufen) {
        s.error = "keine Stufe " + std::to_string(stufe);
        return -1;
    }
    if (stufe != 0) {
        // A choice that offers no task at the level is raised until it does,
        // as in the window: a remembered choice never leaves the page without one.
        OfferingChoice choice = offeringChoice(selection, stufe);
        selection = choice.selection;
        stufe = choice.stufe;
        s.change = std::move(choice.change);
    }
    try {
        RecordingRandom recording(random);
        GeneratorTrace trace;
        auto figure = stufe == 0 ? generateTask(selection, recording, &trace)
                                 : generateTaskAt(selection, stufe, recording, &trace,
                                                  [&recording] { recording.clear(); });
        take(s, std::move(figure), trace.recipe, stufe == 0 ? kStufen : stufe);
        s.draws.clear();
        for (const auto& draw : recording.draws())
            s.draws.push_back(draw.second);
        return s.type;
    } catch (const std::exception& e) {
        s.task.reset();
        s.session.leave();
        s.error = e.what();
        return -1;
    }
}

// The device pixel of a CSS pixel coordinate, at the device pixel ratio:
// rounded half up, as JavaScript's Math.round rounds. Each coordinate on its
// own, so that every line and box edge lies on a whole device pixel.
std::int32_t devicePixel(std::int32_t css, double ratio) {
    const double x = css * ratio;
    const double below = std::floor(x);
    return static_cast<std::int32_t>(x - below >= 0.5 ? below + 1 : below);
}

// One call, drawn in CSS pixels, into ops() in device pixels.
void record(const SurfaceOp& op, double ratio, State& s) {
    const auto px = [ratio](std::int32_t v) { return devicePixel(v, ratio); };
    const std::int32_t colour = static_cast<std::int32_t>(op.pen.colour);
    const std::int32_t width = std::max(1, px(op.lineWidth));
    switch (op.kind) {
    case SurfaceOp::Kind::Polyline:
        s.ops.insert(s.ops.end(), {0, colour, width, static_cast<std::int32_t>(op.points.size())});
        for (const TPoint& p : op.points) {
            s.ops.push_back(px(p.x));
            s.ops.push_back(px(p.y));
        }
        break;
    case SurfaceOp::Kind::Rectangle:
        s.ops.insert(s.ops.end(), {1, colour, width, px(op.x1), px(op.y1), px(op.x2), px(op.y2)});
        break;
    case SurfaceOp::Kind::Text:
        s.ops.insert(s.ops.end(),
                     {2, px(op.x1), px(op.y1), px(op.x1 + op.w) - px(op.x1),
                      px(op.y1 + op.h) - px(op.y1), static_cast<std::int32_t>(s.texts.size()),
                      static_cast<std::int32_t>(op.text.size())});
        s.texts += op.text;
        break;
    }
}

// Lines joined with "\n", into the shared text (for the practice's calls).
[[maybe_unused]] const char* lines(State& s, const std::vector<std::string>& all) {
    s.text.clear();
    for (const std::string& line : all)
        s.text += line + "\n";
    return s.text.c_str();
}

// A recipe as integers, the fields in their order, and back: the page's
// modules hand the current task over this way, also one without a number.
constexpr int kRecipeInts = 25;
// A field added to the recipe goes into both of these too.
static_assert(sizeof(TaskRecipe) == 76, "recipeInts and recipeOf hand over every field");

std::array<std::int32_t, kRecipeInts> recipeInts(const TaskRecipe& r) {
    std::array<std::int32_t, kRecipeInts> out{r.type, r.L1, r.L2, r.D1, r.q,     r.p,
                                              r.L3,   r.D2, r.q2, r.p2, r.angle, r.variant};
    std::size_t i = 12;
    for (const TaskRecipe::Cell& c : r.cells) {
        out[i++] = c.row;
        out[i++] = c.col;
    }
    for (const std::int32_t v : r.values)
        out[i++] = v;
    out[i] = r.edition;
    return out;
}

TaskRecipe recipeOf(const std::int32_t* in) {
    TaskRecipe r;
    r.type = in[0];
    r.L1 = in[1];
    r.L2 = in[2];
    r.D1 = in[3];
    r.q = in[4];
    r.p = in[5];
    r.L3 = in[6];
    r.D2 = in[7];
    r.q2 = in[8];
    r.p2 = in[9];
    r.angle = in[10];
    r.variant = in[11];
    std::size_t i = 12;
    for (TaskRecipe::Cell& c : r.cells) {
        c.row = static_cast<std::int8_t>(in[i++]);
        c.col = static_cast<std::int8_t>(in[i++]);
    }
    for (std::int32_t& v : r.values)
        v = in[i++];
    r.edition = in[i];
    return r;
}

} // namespace

namespace strahlen::web {

std::optional<TaskRecipe> currentRecipe() {
    return state().session.recipe();
}

const PracticeTask* currentPractice() {
    return state().session.task();
}

const Task* currentTask() {
    return state().task.get();
}

void openRecipe(const TaskRecipe& recipe) {
    State& s = state();
    take(s, nullptr, recipe, kStufen);
    s.draws.clear();
}

int handOut(std::span<const SurfaceOp> calls, double ratio) {
    State& s = state();
    s.ops.clear();
    s.texts.clear();
    for (const SurfaceOp& op : calls)
        record(op, ratio, s);
    return static_cast<int>(s.ops.size());
}

const std::string& separator() {
    return state().separator;
}

const TextMetric& pageMetric() {
    static const BrowserTextMetric metric;
    return metric;
}

} // namespace strahlen::web

extern "C" {

// Starts the page's own stream of tasks, as the window seeds its stream once.
EMSCRIPTEN_KEEPALIVE void strahlen_seed(std::uint32_t low, std::uint32_t high) {
    state().random =
        std::make_unique<ProgramRandom>((static_cast<std::uint64_t>(high) << 32) | low);
}

// The next task of the stream that fits the level (1 to 3, as the window's
// practice mode draws them); typesMask has bit t set for each checked task
// type t. Where the level offers none of the types, the task comes from the
// lowest level that does (choice_change() says so). Returns the task type.
EMSCRIPTEN_KEEPALIVE int strahlen_next(int typesMask, int bothSides, int stufe) {
    return generateFrom(*state().random, typesMask, bothSides, stufe);
}

// "" or what the last task of the stream changed in the choice to find one:
// "Stufe 1 hat keine Sachaufgaben: Aufgaben der Stufe 3".
EMSCRIPTEN_KEEPALIVE const char* strahlen_choice_change() {
    return state().change.c_str();
}

// A task from a list of random results, as strahlen-trace --draws takes it.
EMSCRIPTEN_KEEPALIVE int strahlen_from_draws(const std::int32_t* draws, int count, int typesMask,
                                             int bothSides) {
    ScriptedRandom random(std::vector<std::int32_t>(draws, draws + count));
    return generateFrom(random, typesMask, bothSides, 0);
}

// The task of a task number (from the address), practised at stufe as the
// window practises an opened number; -1 with error() set to the German
// message for a wrong or mistyped number.
EMSCRIPTEN_KEEPALIVE int strahlen_from_number(const char* number, int stufe) {
    State& s = state();
    s.error.clear();
    try {
        const TaskRecipe recipe = parseTaskNumber(number);
        take(s, nullptr, recipe, stufe);
        s.draws.clear();
        return s.type;
    } catch (const std::exception& e) {
        s.error = e.what();
        return -1;
    }
}

// The name of task type t, as the check boxes show it: "2 Strahlen, 3 Parallelen".
EMSCRIPTEN_KEEPALIVE const char* strahlen_type_name(int type) {
    if (const TaskKind* kind = kindOfType(type))
        return kind->title;
    return type >= 0 && type < kTaskTypeCount ? kTaskTypeNames[type] : "";
}

// The kinds beside the five types that the page practises, by number:
// "5,6,7".
EMSCRIPTEN_KEEPALIVE const char* strahlen_kind_types() {
    State& s = state();
    s.text.clear();
    for (const TaskKind& k : taskKinds())
        s.text += (s.text.empty() ? "" : ",") + std::to_string(k.type);
    return s.text.c_str();
}

// What a level offers, for the page's selector: "Stufe 1: 1. Strahlensatz,
// 2. Strahlensatz, 2 Strahlen, 2 Parallelen".
EMSCRIPTEN_KEEPALIVE const char* strahlen_stufe_text(int stufe, int bothSides) {
    State& s = state();
    s.text = stufe >= 1 && stufe <= kStufen ? stufeText(stufe, bothSides != 0) : "";
    return s.text.c_str();
}

// The current task's number, "X001-0P2T-VAJ".
EMSCRIPTEN_KEEPALIVE const char* strahlen_task_number() {
    return state().number.c_str();
}

// Whether the current task has a task number (not one rounded from exploring
// that lies outside their space).
EMSCRIPTEN_KEEPALIVE int strahlen_task_numbered() {
    const auto task = state().session.recipe();
    return task && hasTaskNumber(*task) ? 1 : 0;
}

// The practice's calls. The figure module, which the page loads first, has
// none of them: it draws the first task, and the practice module with them
// takes over once that is on the screen.
#ifndef STRAHLEN_WEB_FIGURE_ONLY

// The letters of the current task's unknowns, in order: "abd".
EMSCRIPTEN_KEEPALIVE const char* strahlen_letters() {
    State& s = state();
    s.text.clear();
    if (const PracticeTask* p = s.session.task())
        for (const AnswerField& f : p->fields())
            s.text += f.letter;
    return s.text.c_str();
}

// The unit each answer field is asked in, one a line in the letters' order,
// an empty line for a plain number: "m\n".
EMSCRIPTEN_KEEPALIVE const char* strahlen_units() {
    State& s = state();
    s.text.clear();
    if (const PracticeTask* p = s.session.task())
        for (const AnswerField& f : p->fields())
            s.text.append(unitName(f.unit)).append("\n");
    return s.text.c_str();
}

// The worked solution, one step a line: "Schritt 1 (Summe): ZB' = 18 + 54 = 72".
// Shown, it settles an unsolved task as given up.
EMSCRIPTEN_KEEPALIVE const char* strahlen_steps(int shown) {
    State& s = state();
    PracticeTask* p = s.session.task();
    if (!p)
        return lines(s, {});
    if (shown)
        p->showSolution();
    return lines(s, workedSolution(*p, s.separator));
}

// The task is left for none (the class's last exercise): how it settled, 0
// open (it counts nothing), 1 right at the first try, 2 with hints, 3 given up.
EMSCRIPTEN_KEEPALIVE int strahlen_leave_task() {
    return static_cast<int>(state().session.leave());
}

// "Lösung" pressed: counts like the worked solution.
EMSCRIPTEN_KEEPALIVE void strahlen_solution_shown() {
    State& s = state();
    if (PracticeTask* p = s.session.task())
        p->showSolution();
}

// What the field of letter holds now.
EMSCRIPTEN_KEEPALIVE void strahlen_set_answer(int letter, const char* text) {
    State& s = state();
    PracticeTask* p = s.session.task();
    if (!p)
        return;
    p->setAnswer(static_cast<char>(letter), text);
}

// "Prüfen": 1 if it was a try, 0 if every field was empty.
// Whether an answer carries a unit of its own ("62,2 m"): the unit after its
// field then steps aside, so that it stands once.
EMSCRIPTEN_KEEPALIVE int strahlen_carries_unit(const char* text) {
    return readAnswerWithUnit(text).unit != LengthUnit::None ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int strahlen_check_answers() {
    PracticeTask* p = state().session.task();
    return p && p->check() ? 1 : 0;
}

// A field's verdict after the last "Prüfen": 0 richtig, 1 zu ungenau, 2 falsch,
// 3 nicht lesbar, -1 none; its words in text(): "nicht lesbar: keine Zahl".
EMSCRIPTEN_KEEPALIVE int strahlen_verdict(int letter) {
    State& s = state();
    s.text.clear();
    const PracticeTask* p = s.session.task();
    const AnswerField* f = p ? p->field(static_cast<char>(letter)) : nullptr;
    if (f == nullptr || !f->check)
        return -1;
    s.text = verdictText(*f->check);
    return static_cast<int>(f->check->verdict);
}
// The Ansatz typed for letter.
EMSCRIPTEN_KEEPALIVE void strahlen_set_ansatz(int letter, const char* text) {
    if (PracticeTask* p = state().session.task())
        p->setAnsatz(static_cast<char>(letter), text);
}

// Enter in an Ansatz field: 0 richtig, 1 stimmt, hilft aber nicht, 2 falsch,
// 3 nicht lesbar, -1 none (an empty field); its words in text().
EMSCRIPTEN_KEEPALIVE int strahlen_check_ansatz(int letter) {
    State& s = state();
    s.text.clear();
    PracticeTask* p = s.session.task();
    const std::optional<AnsatzCheck> c =
        p ? p->checkAnsatz(static_cast<char>(letter)) : std::nullopt;
    if (!c)
        return -1;
    s.text = ansatzVerdictText(*c);
    return static_cast<int>(c->verdict);
}

EMSCRIPTEN_KEEPALIVE const char* strahlen_text() {
    return state().text.c_str();
}
EMSCRIPTEN_KEEPALIVE int strahlen_all_right() {
    const PracticeTask* p = state().session.task();
    return p && p->allRight() ? 1 : 0;
}

// "Tipp": the next rung (1 to 4; 0 when nothing is left), its lines in text().
// The figure shows the step's segments from then on (see strahlen_present).
EMSCRIPTEN_KEEPALIVE int strahlen_next_hint() {
    State& s = state();
    s.text.clear();
    PracticeTask* p = s.session.task();
    if (!p)
        return 0;
    const std::optional<Hint> h = p->nextHint();
    if (!h)
        return 0;
    lines(s, hintLines(p->solution(), *h, s.separator));
    return h->rung;
}
// Whether the current task has an Ansatz to check (a task on the line figure
// is judged by its ratios or its factor and has none).
EMSCRIPTEN_KEEPALIVE int strahlen_ansatz_offered() {
    const State& s = state();
    return s.task && !s.task->takesAnsatz() ? 0 : 1;
}

EMSCRIPTEN_KEEPALIVE int strahlen_hint_available() {
    const PracticeTask* p = state().session.task();
    return p && p->hintAvailable() ? 1 : 0;
}

// The statistics: the overall counts, and today's with their date, each as
// the text that its local-storage key keeps, of length bytes: whole, also
// where it holds a NUL, so that an unreadable text is never written over.
EMSCRIPTEN_KEEPALIVE int strahlen_stats_load(const char* text, int length) {
    return static_cast<int>(state().session.statistics().load(std::string_view(text, length)));
}
// The device's local date ("2026-03-14"): a new one starts today's counts at zero.
EMSCRIPTEN_KEEPALIVE void strahlen_stats_today(const char* date) {
    state().session.statistics().setToday(date);
}
EMSCRIPTEN_KEEPALIVE int strahlen_stats_load_today(const char* text, int length) {
    return static_cast<int>(state().session.statistics().loadToday(std::string_view(text, length)));
}
// The text to store over what local storage holds now (other tabs count too);
// null where the stored text must stay as it is.
EMSCRIPTEN_KEEPALIVE const char* strahlen_stats_save_over(const char* stored, int length,
                                                          int today) {
    State& s = state();
    const std::string_view whole(stored, length);
    const std::optional<std::string> text = today ? s.session.statistics().saveTodayOver(whole)
                                                  : s.session.statistics().saveOver(whole);
    if (!text)
        return nullptr;
    s.text = *text;
    return s.text.c_str();
}
EMSCRIPTEN_KEEPALIVE double strahlen_stats_revision() {
    return static_cast<double>(state().session.statistics().revision());
}
EMSCRIPTEN_KEEPALIVE void strahlen_stats_reset() {
    state().session.statistics().reset();
}
// Today's and the overall counts, first try, with hints, given up, as decimal
// text (they go beyond what a JavaScript number holds exactly): "1,0,2;5,3,9".
// Of every task (stufe 0), or of those practised at Stufe 1 or 2.
EMSCRIPTEN_KEEPALIVE const char* strahlen_stats_counts(int stufe) {
    State& s = state();
    const Statistics& stats = s.session.statistics();
    s.text = stufe == 0 ? tallyText(stats.todayTotal()) + ";" + tallyText(stats.overallTotal())
                        : tallyText(stats.todayTotalAt(stufe)) + ";" +
                              tallyText(stats.overallTotalAt(stufe));
    return s.text.c_str();
}
// "" or the message that the stored statistics were left as they are.
EMSCRIPTEN_KEEPALIVE const char* strahlen_stats_message() {
    State& s = state();
    s.text = s.session.statistics().storeMessage();
    return s.text.c_str();
}

#endif // STRAHLEN_WEB_FIGURE_ONLY

// "," or "." for the shown numbers.
EMSCRIPTEN_KEEPALIVE void strahlen_set_separator(const char* separator) {
    state().separator = separator;
}

// Draws the current task for a drawing area of width by height device pixels
// (its CSS size times ratio, the device pixel ratio, unrounded): the figure is
// laid out, fitted and centred in the area's CSS pixels, with texts measured
// by the page or with the fixed metric of the builds without Qt, and handed
// out in device pixels. Returns the number of integers in ops(), or -1 with
// error() set.
EMSCRIPTEN_KEEPALIVE int strahlen_present(double width, double height, double ratio,
                                          int fixedMetric) {
    State& s = state();
    s.ops.clear();
    s.texts.clear();
    s.solution.clear();
    s.error.clear();
    if (!s.task) {
        s.error = "keine Aufgabe";
        return -1;
    }
    // The CSS size back from the device pixels: exactly, as they were not rounded.
    constexpr double kLargest = 1 << 20;
    const double cssWidth = ratio > 0 ? std::round(width / ratio) : -1;
    const double cssHeight = ratio > 0 ? std::round(height / ratio) : -1;
    if (!(cssWidth >= 0 && cssWidth <= kLargest && cssHeight >= 0 && cssHeight <= kLargest)) {
        s.error = "keine Zeichenfläche";
        return -1;
    }
    const auto areaWidth = static_cast<std::int32_t>(cssWidth);
    const auto areaHeight = static_cast<std::int32_t>(cssHeight);
    const BrowserTextMetric pageMetric;
    const FixedTextMetric fixed;
    RecordingSurface surface(fixedMetric ? static_cast<const TextMetric&>(fixed) : pageMetric);
    try {
        // A hint's highlight stays until every answer is right, as in the window.
        const PracticeTask* practice = s.session.practised();
        const ShowRequest request{ShowMode::Page, areaWidth, areaHeight,
                                  WindowSizes{areaWidth, areaHeight, 0},
                                  practice != nullptr ? hintViewOf(*practice) : PracticeView{}};
        s.solution = present(*s.task, request, DrawingTarget{surface, s.separator});
        // The solution line as the class rounds, halves up.
        s.solution = s.task->solutionLine(s.separator);
    } catch (const std::exception& e) {
        s.error = e.what();
        return -1;
    }
    for (const SurfaceOp& op : surface.ops())
        record(op, ratio, s);
    return static_cast<int>(s.ops.size());
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* strahlen_ops() {
    return state().ops.data();
}
EMSCRIPTEN_KEEPALIVE const char* strahlen_texts() {
    return state().texts.c_str();
}
EMSCRIPTEN_KEEPALIVE int strahlen_texts_length() {
    return static_cast<int>(state().texts.size());
}
// The random results the current task took, for strahlen-trace --draws.
// The current task's recipe as integers (none: a count of 0), for the
// page's other module; strahlen_open_recipe takes them there.
EMSCRIPTEN_KEEPALIVE const std::int32_t* strahlen_recipe() {
    State& s = state();
    s.recipe.clear();
    if (const auto r = s.session.recipe()) {
        const auto ints = recipeInts(*r);
        s.recipe.assign(ints.begin(), ints.end());
    }
    return s.recipe.data();
}
EMSCRIPTEN_KEEPALIVE int strahlen_recipe_length() {
    return static_cast<int>(state().recipe.size());
}
// Makes the task of a recipe's integers the current one, as a task opened
// from Entdecken; returns its type, or -1 for a count that is no recipe's.
EMSCRIPTEN_KEEPALIVE int strahlen_open_recipe(const std::int32_t* ints, int count) {
    if (count != kRecipeInts)
        return -1;
    const TaskRecipe recipe = recipeOf(ints);
    strahlen::web::openRecipe(recipe);
    return recipe.type;
}
EMSCRIPTEN_KEEPALIVE const std::int32_t* strahlen_draws() {
    return state().draws.data();
}
EMSCRIPTEN_KEEPALIVE int strahlen_draws_length() {
    return static_cast<int>(state().draws.size());
}
EMSCRIPTEN_KEEPALIVE const char* strahlen_solution() {
    return state().solution.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* strahlen_error() {
    return state().error.c_str();
}

} // extern "C"

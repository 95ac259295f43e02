/*
 * Takes one task from its first answer to its single settled outcome. Typed answers and Ansätze
 * land in the fields, check() and checkAnsatz() hand them to the task for judging, and nextHint()
 * climbs a ladder over the solution's steps, passing over those that right answers have made
 * needless. On the way they set marks (touched, missed, hint shown) that decide how the task
 * counts, and settle() alone reports it to the statistics. The free functions at the end turn
 * verdicts, hints and steps into text or a view without changing the task.
 */
#include "exercise/practice/practice.h"

#include "figure/segments.h"

#include <utility>

namespace strahlen {

// Spaces and tabs alone count as empty, so check() does not judge such a field.
bool AnswerField::filled() const {
    for (char c : text)
        if (c != ' ' && c != '\t')
            return true;
    return false;
}

PracticeTask::PracticeTask(const TaskRecipe& recipe, Statistics* stats, int stufe)
    : task_(makeTask(recipe)), stats_(stats), stufe_(stufe) {
    for (const AnswerSlot& a : task_->answers())
        fields_.push_back(
            AnswerField{a.letter, {}, std::nullopt, {}, std::nullopt, a.unit, a.words});
    // One entry per step, 0 for no rung shown; neededSteps() has the same length, so both share
    // the step index.
    shownRung_.assign(solution().steps().size(), 0);
}

AnswerField* PracticeTask::find(char letter) {
    return const_cast<AnswerField*>(std::as_const(*this).field(letter));
}

const AnswerField* PracticeTask::field(char letter) const {
    for (const AnswerField& f : fields_)
        if (f.letter == letter)
            return &f;
    return nullptr;
}

void PracticeTask::setAnswer(char letter, std::string_view text) {
    AnswerField* f = find(letter);
    // The same text set again keeps its verdict and does not mark the task as touched; an unknown
    // letter is ignored.
    if (f == nullptr || f->text == text)
        return;
    f->text = std::string(text);
    f->check.reset();
    touched_ = true;
}

void PracticeTask::setAnsatz(char letter, std::string_view text) {
    AnswerField* f = find(letter);
    if (f == nullptr || f->ansatz == text)
        return;
    f->ansatz = std::string(text);
    f->ansatzCheck.reset();
    touched_ = true;
}

std::optional<AnsatzCheck> PracticeTask::checkAnsatz(char letter) {
    AnswerField* f = find(letter);
    if (f == nullptr || !task_->takesAnsatz())
        return std::nullopt;
    touched_ = true;
    if (f->ansatz.find_first_not_of(" \t") == std::string::npos) {
        f->ansatzCheck.reset();
        return std::nullopt;
    }
    // Built from the verdicts of the last check(): a field retyped since then has none and is
    // missing here.
    std::string found;
    for (const AnswerField& other : fields_)
        if (other.right())
            found += other.letter;
    f->ansatzCheck = task_->judgeAnsatz(letter, f->ansatz, found);
    // Stays set: correcting the Ansatz later does not bring FirstTry back.
    ansatzMissed_ = ansatzMissed_ || f->ansatzCheck->verdict == AnsatzVerdict::Falsch;
    return f->ansatzCheck;
}

bool PracticeTask::allFilled() const {
    for (const AnswerField& f : fields_)
        if (!f.filled())
            return false;
    // Without fields the loop finds nothing to object to, so the empty case is refused here;
    // allRight() does the same.
    return !fields_.empty();
}

bool PracticeTask::allRight() const {
    for (const AnswerField& f : fields_)
        if (!f.right())
            return false;
    return !fields_.empty();
}

bool PracticeTask::check() {
    touched_ = true;
    bool any = false;
    for (const AnswerField& f : fields_)
        any = any || f.filled();
    if (!any)
        return false;

    const bool full = allFilled();
    bool missed = false;
    for (AnswerField& f : fields_) {
        if (!f.filled()) {
            f.check.reset();
            continue;
        }
        f.check = task_->judge(f.letter, f.text);
        missed = missed || f.check->verdict != Verdict::Richtig;
    }
    // Settled before the marks below take in this try, since they must describe earlier tries
    // only. With two fields, a right and b empty settles nothing, and adding a right b next still
    // counts as FirstTry; a wrong a in the first try makes it WithHints.
    if (allRight())
        settle(full && !fullTry_ && !hint_ && !missed_ && !ansatzMissed_ ? Outcome::FirstTry
                                                                         : Outcome::WithHints);
    fullTry_ = fullTry_ || full;
    missed_ = missed_ || missed;
    return true;
}

std::vector<bool> PracticeTask::neededSteps() const {
    const Solution& sol = solution();
    const auto& steps = sol.steps();
    std::vector<bool> needed(steps.size(), false);
    // Backwards: a step is needed for an open unknown, or for a later needed
    // step that uses what it finds. An unknown answered right needs no step,
    // whatever uses it: the pupil has it.
    for (std::size_t i = steps.size(); i-- > 0;) {
        const Segment& finds = steps[i].finds;
        if (const char letter = sol.letterOf(finds); letter != 0) {
            const AnswerField* f = field(letter);
            if (f != nullptr && f->right())
                continue;
            needed[i] = true;
            continue;
        }
        // Later steps are final by now, as the outer loop runs backwards. If step 0 finds a length
        // that only step 1 uses, for the unknown a, both are needed while a is open and neither
        // once a is right.
        for (std::size_t j = i + 1; j < steps.size() && !needed[i]; ++j)
            if (needed[j])
                for (int u = 0; u < steps[j].nuses; ++u)
                    if (steps[j].uses[u] == finds)
                        needed[i] = true;
    }
    return needed;
}

namespace {

// The first needed step whose ladder is not done yet, or none.
std::optional<std::size_t> nextStep(const std::vector<bool>& needed,
                                    const std::vector<int>& shownRung) {
    for (std::size_t i = 0; i < needed.size(); ++i)
        if (needed[i] && shownRung[i] < kHintRungs)
            return i;
    return std::nullopt;
}

} // namespace

bool PracticeTask::hintAvailable() const {
    return !allRight() && nextStep(neededSteps(), shownRung_).has_value();
}

std::optional<Hint> PracticeTask::nextHint() {
    if (allRight())
        return std::nullopt;
    const std::vector<bool> needed = neededSteps();
    const std::optional<std::size_t> step = nextStep(needed, shownRung_);
    if (!step)
        return std::nullopt;
    Hint h;
    h.step = *step;
    // The rung has to advance before h.last looks for a further one, or this step would still be
    // found. With two needed steps and no answers in between, calls 1 to 4 climb the first and 5
    // to 8 the second; only the eighth has last set.
    h.rung = ++shownRung_[*step];
    h.last = h.rung == kHintRungs && !nextStep(needed, shownRung_).has_value();
    hint_ = h;
    touched_ = true;
    if (h.last)
        settle(Outcome::GivenUp);
    return h;
}

void PracticeTask::showSolution() {
    touched_ = true;
    settle(Outcome::GivenUp);
}

void PracticeTask::leave() {
    if (touched_)
        settle(Outcome::GivenUp);
}

// The first outcome stands, so a task reaches the statistics at most once. Showing the solution
// after a right answer, or leaving after either, changes nothing.
void PracticeTask::settle(Outcome outcome) {
    if (outcome_ != Outcome::Open)
        return;
    outcome_ = outcome;
    if (stats_ != nullptr)
        stats_->record(type(), outcome, stufe_);
}

std::string verdictText(const Check& check) {
    std::string s = verdictWord(check.verdict);
    if (check.verdict == Verdict::NichtLesbar && !check.reason.empty())
        s += ": " + check.reason;
    else if (!check.reason.empty()) // a unit's matter
        s += " (" + check.reason + ")";
    return s;
}

std::string ansatzVerdictText(const AnsatzCheck& check) {
    std::string s = ansatzVerdictWord(check.verdict);
    if (!check.reason.empty())
        s += ": " + check.reason;
    return s;
}

std::vector<std::string> workedSolution(const Solution& sol, const std::string& separator) {
    return stepLines(sol, {StepLine::Head::NumberAndRule, StepLine::Body::Textbook}, separator);
}

std::vector<std::string> workedSolution(const PracticeTask& task, const std::string& separator) {
    return task.task().workedSteps(separator);
}

PracticeView hintViewOf(const PracticeTask& task) {
    const std::optional<Hint>& hint = task.hint();
    if (!hint || task.allRight())
        return {};
    // The index came from nextHint() on this same task, so it fits its steps.
    return hintView(task.solution().steps()[hint->step]);
}

std::vector<std::string> hintLines(const Solution& sol, const Hint& hint,
                                   const std::string& separator) {
    using Head = StepLine::Head;
    using Body = StepLine::Body;
    std::vector<std::string> lines;
    // Solution and hint come separately from the caller, so the index is tested; one out of range
    // gives no lines.
    if (hint.step >= sol.steps().size())
        return lines;
    lines.push_back(stepLine(sol, hint.step, {Head::Number, Body::Segments}, separator));
    // Testing with >= makes the lines add up: rung 1 gives one line, rung 3 gives three, and rung
    // 4 adds the rearranging.
    if (hint.rung >= 2)
        lines.push_back(stepLine(sol, hint.step, {Head::Rule, Body::Ansatz}, separator));
    if (hint.rung >= 3)
        lines.push_back(stepLine(sol, hint.step, {Head::None, Body::Equation}, separator));
    // The result in the unit reckoned in, where the answer is asked in another.
    if (hint.rung >= 4)
        for (const std::string& line : textbookStep(sol, hint.step, separator, true).umformen)
            lines.push_back(line);
    return lines;
}

} // namespace strahlen

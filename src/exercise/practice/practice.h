#pragma once

// Practising one task: answers per letter, "Prüfen", the ladder of hints and
// what the statistics count. Plain data without any window, so that every
// front end (the Qt window, the browser page) shows the same behaviour.

#include "exercise/answers/answer_check.h"
#include "exercise/practice/practice_statistics.h"
#include "exercise/solve/ansatz_check.h"
#include "exercise/solve/solution_text.h"
#include "exercise/solve/solver.h"
#include "exercise/task/task.h"
#include "exercise/task/task_generator.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace strahlen {

// One answer field: the text it holds and the verdict of the last "Prüfen"
// that saw this text (none once the text changes).
struct AnswerField {
    char letter = 'a';
    std::string text;
    std::optional<Check> check;
    // The Ansatz typed for this unknown, and the verdict of its last check.
    std::string ansatz;
    std::optional<AnsatzCheck> ansatzCheck;
    // The unit the answer is asked in, which the field shows after it ("m");
    // None for a figure task's plain number.
    LengthUnit unit = LengthUnit::None;
    // Whether it is written in words or as a ratio ("ja", "4:3").
    bool words = false;

    bool filled() const;
    bool right() const { return check && check->verdict == Verdict::Richtig; }
};

// The rung of the hint ladder that is shown: (1) the step's segments
// highlighted, (2) its rule and the relation in point names (the Ansatz),
// (3) the equation with the numbers, (4) its rearranging down to the result.
inline constexpr int kHintRungs = 4;
struct Hint {
    std::size_t step = 0; // index into the solution's steps
    int rung = 1;
    bool last = false; // the last rung of the last step still needed
};

// One task as it is practised. Every front end drives it alike, through a
// PracticeSession, so that the same actions count the same everywhere.
class PracticeTask {
public:
    // The task of recipe; settled outcomes go to stats when it is given.
    // stufe: the level it is practised at, for the statistics.
    explicit PracticeTask(const TaskRecipe& recipe, Statistics* stats = nullptr,
                          int stufe = kCountedStufen + 1);

    const TaskRecipe& recipe() const { return task_->recipe(); }
    std::int32_t type() const { return recipe().type; }
    // The task itself: what is shown, judged and solved. Its Solution is the
    // plan the hints climb; a task without steps has no hints.
    const Task& task() const { return *task_; }
    const Solution& solution() const { return task_->solution(); }

    // One field per unknown, in the order a, b, c, d.
    const std::vector<AnswerField>& fields() const { return fields_; }
    const AnswerField* field(char letter) const;

    // What a field holds now; a changed text drops the field's verdict.
    void setAnswer(char letter, std::string_view text);

    // "Prüfen": judges every filled field and clears the verdicts of empty
    // ones. Returns whether it was a try: a "Prüfen" with every field empty
    // is none, judges nothing and only marks the task as begun.
    bool check();
    bool allFilled() const;

    // The Ansatz typed for an unknown; a changed text drops its verdict.
    void setAnsatz(char letter, std::string_view text);
    // "Ansatz prüfen": judges the unknown's Ansatz on the figure, the unknowns
    // answered right counting as found; none for an empty one. Not a try: a
    // wrong ("falsch") Ansatz only keeps the task from counting as right at
    // the first try.
    std::optional<AnsatzCheck> checkAnsatz(char letter);
    bool allRight() const;

    // "Tipp": the next rung, or nothing when every answer is right or the
    // ladder has shown all it has. Steps that only lead to unknowns already
    // answered right are skipped.
    std::optional<Hint> nextHint();
    bool hintAvailable() const;
    // The rung shown last.
    const std::optional<Hint>& hint() const { return hint_; }
    // For each step of the solution, whether the pupil still needs it: it
    // finds an unknown not yet answered right, or a length that such a step
    // uses.
    std::vector<bool> neededSteps() const;

    // "Lösung" or "Lösungsweg" shown: given up, unless it is settled.
    void showSolution();
    // The task is left ("weiter", another task): an open task that was
    // touched is given up; one that was only looked at counts nothing.
    void leave();

    // Whether the pupil began the task: an answer typed, a "Prüfen", a hint,
    // the solution line or the worked solution shown.
    bool touched() const { return touched_; }
    Outcome outcome() const { return outcome_; }

private:
    AnswerField* find(char letter);
    void settle(Outcome outcome);

    std::shared_ptr<const Task> task_;
    Statistics* stats_;
    int stufe_;
    std::vector<AnswerField> fields_;
    std::vector<int> shownRung_; // per step, the highest rung shown
    std::optional<Hint> hint_;   // the last one shown; once set, a hint was used
    bool missed_ = false;        // a try showed a verdict other than richtig
    bool ansatzMissed_ = false;  // an Ansatz was judged "falsch"
    bool fullTry_ = false;       // a try had every field filled
    bool touched_ = false;
    Outcome outcome_ = Outcome::Open;
};

// A field's verdict in words: "richtig", "zu ungenau", "falsch",
// "nicht lesbar: keine Zahl".
std::string verdictText(const Check& check);
// An Ansatz's verdict in words, with its reason where it has one: "richtig",
// "stimmt, hilft aber nicht: b kommt nicht vor", "falsch: keine Strecke der
// Figur ist 31 lang", "nicht lesbar: kein „=“".
std::string ansatzVerdictText(const AnsatzCheck& check);

// One line per step of the worked solution, in textbook form:
// "Schritt 1 (1. Strahlensatz): ZA : ZA' = ZB : ZB' ⇒ a : 24 = 15 : 10 ⇒
// a = 24 · 15 : 10 ⇒ a = 36".
std::vector<std::string> workedSolution(const Solution& sol, const std::string& separator);
// The same for a task being practised, whatever its task.
std::vector<std::string> workedSolution(const PracticeTask& task, const std::string& separator);

// What the figure shows of the task's hint: the last rung's step highlighted
// until every answer is right; nothing highlighted otherwise.
PracticeView hintViewOf(const PracticeTask& task);

// The lines that a rung shows, the earlier rungs of its step included:
// "Schritt 1: Die markierten Strecken ZA, AA' und ZB führen zu a.",
// "1. Strahlensatz: ZA : ZA' = ZB : ZB'", "a : 24 = 15 : 10",
// "a = 24 · 15 : 10", "a = 36".
std::vector<std::string> hintLines(const Solution& sol, const Hint& hint,
                                   const std::string& separator);

} // namespace strahlen

#pragma once

#include "exercise/solve/solver.h"
#include "exercise/task/task_generator.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace strahlen {

// The three levels, "Stufe 1" to "Stufe 3". A level keeps the generator's own
// tasks that fit it and draws whole tasks again for the others, so that the
// tasks of a level are a subsequence of the unfiltered stream.
//   Stufe 1: every unknown by one proportion from shown lengths alone; every
//            shown number and every answer whole.
//   Stufe 2: no x : (x + s), at most three steps; every shown number whole.
//   Stufe 3: every task.
// A kind with an easy question (whole numbers, one unit, one step) gives it
// alone at Stufe 1 and 2, and every question at Stufe 3.
// Every level keeps only tasks that need their theorem and whose part beyond
// the centre has room for its labels (needs_theorem.h).
inline constexpr int kStufen = 3;

// Whether a level offers a task type, with parallels on both sides of the
// centre or on one: where a level would need more than about 50 tasks of a
// type on average to find one that fits, it leaves the type out (measured;
// levels_test measures it again).
bool stufeOffers(int stufe, std::int32_t type, bool bothSides = true);

// The lowest level whose rules the task meets, the table aside.
int fittingStufe(const Solution& solution);

// The lowest level that offers the task's type and that the task fits.
int stufeOf(const Solution& solution, std::int32_t type, bool bothSides = true);
// The same for any task: a kind's easy question at Stufe 1 or 2 as it fits,
// its other questions at Stufe 3.
int stufeOf(const TaskRecipe& recipe, const Solution& solution, bool bothSides = true);
// Whether a task is a kind's easy question (KindRules::easy).
bool easyQuestion(const TaskRecipe& recipe);

// Whether a class gets a task of type on figure: it needs its theorem, and a
// figure type's part beyond the centre has room for its labels (a word
// problem's sketch draws its own proportions, not the figure's).
bool keptForClass(std::int32_t type, const TTriangle& figure);

// The selection's types that the level offers; none means the level has no
// task for the selection.
TaskTypes offeredTypes(const TaskSelection& selection, int stufe);

// What a level asks and offers, for a menu or a selector: "Stufe 1 (ganze
// Zahlen, ein Schritt, ab hier leichte Sachaufgaben): 1. Strahlensatz, 2. Strahlensatz, 2 Strahlen,
// 2 Parallelen"; "Stufe 3 (alles, ab hier alle Sachaufgaben): alle Aufgabentypen".
std::string stufeText(int stufe, bool bothSides);

// A choice of task types at a level, made to offer a task where it offers
// none, so that a remembered choice never leaves practice without one: at the
// chosen level, then at each higher one, the choice as it is, then without
// "Nur Sachaufgaben" (wider: the same types with the kinds beside them, where
// the choice had them alone). change says in one line what was changed and
// why ("Stufe 1 hat keine Sachaufgaben: Aufgaben der Stufe 3"); it is empty
// where the choice offers a task as it is.
struct OfferingChoice {
    TaskSelection selection;
    int stufe = kStufen;
    std::string change;
};
OfferingChoice offeringChoice(const TaskSelection& chosen, int stufe,
                              const std::optional<TaskSelection>& wider = std::nullopt);

// Throws std::invalid_argument, with the German reason, where stufe is no
// level or offers none of the selection's types: before anything is drawn.
void checkStufe(const TaskSelection& selection, int stufe);

// The first task of the generator's stream, from random, that fits the level
// and needs its theorem.
// beforeEach runs before each task is drawn (the trace tool keeps only the
// kept task's draws); drawn, if given, receives the number of tasks drawn.
// Throws std::invalid_argument where the level offers none of the selected
// types.
std::unique_ptr<TTriangle> generateTaskAt(const TaskSelection& selection, int stufe,
                                          RandomSource& random, GeneratorTrace* trace = nullptr,
                                          const std::function<void()>& beforeEach = {},
                                          std::int64_t* drawn = nullptr);

} // namespace strahlen
